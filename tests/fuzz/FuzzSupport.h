#pragma once

// Shared by the fuzz targets: turning fuzz bytes into UTF-16 text, the text a
// VB string expression must evaluate to, and a strict reader of the pieces of
// a generated declaration.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// Aborts with a readable line, so that libFuzzer keeps the input as a finding.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Characters with a rule of their own, and their neighbours in trouble:
// breaks, quotes, the expression's own punctuation, NUL, lone surrogates,
// a non-character, a letter outside ASCII.
inline constexpr char16_t kAlphabetChars[] = {
    u'\r',  u'\n',  u'"',   u'a', u' ', u'&', u',', u'(', u')', u'\t', 0x0000, 0xD800,
    0xDC00, 0xFFFF, 0x00E9, u'c', u'h', u'r', u'1', u'3', u'+', u'x',  0xFEFF, 0x2028};
inline constexpr std::u16string_view kAlphabet(kAlphabetChars, std::size(kAlphabetChars));

// Decimal digits of `value`, with a minus sign when negative.
inline std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// Bytes to UTF-16. The first byte picks the reading: even, the rest are
// little-endian code units, so every 16-bit value occurs; odd, each byte is
// one character of `alphabet` (by default kAlphabet, where runs of breaks and
// quotes are common).
inline std::u16string DecodeText(const std::uint8_t* data, std::size_t size,
                                 std::u16string_view alphabet = kAlphabet) {
    std::u16string text;
    if (size == 0) return text;
    const bool dense = (data[0] & 1U) != 0;
    ++data;
    --size;
    if (dense) {
        text.reserve(size);
        for (std::size_t i = 0; i < size; ++i) text.push_back(alphabet[data[i] % alphabet.size()]);
    } else {
        text.reserve(size / 2);
        for (std::size_t i = 0; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8U)));
    }
    return text;
}

// A text of up to `maxLength` characters taken from the fuzzer's data, read
// either way DecodeText reads.
inline std::u16string TakeText(FuzzedDataProvider& fdp, std::size_t maxLength) {
    const std::size_t length = fdp.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    const bool dense = fdp.ConsumeBool();
    std::vector<std::uint8_t> bytes = fdp.ConsumeBytes<std::uint8_t>(dense ? length : 2 * length);
    bytes.insert(bytes.begin(), dense ? 1 : 0);
    return DecodeText(bytes.data(), bytes.size());
}

// What a converted text must evaluate to: CR LF, a CR alone, and an LF that
// follows neither CR nor LF each read as one CR; any other LF leaves no trace.
inline std::u16string ExpectedValue(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            if (i > 0 && (text[i - 1] == u'\r' || text[i - 1] == u'\n')) continue;
            out.push_back(u'\r');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// A strict reader over a declaration: each Take* consumes exactly one piece
// at the current position or reports that it is not there.
class Reader {
public:
    explicit Reader(std::u16string_view text) : m_text(text) {}

    [[nodiscard]] bool AtEnd() const { return m_pos == m_text.size(); }
    [[nodiscard]] std::size_t Position() const { return m_pos; }

    // The exact text `piece`.
    bool Take(std::u16string_view piece) {
        if (m_text.substr(m_pos, piece.size()) != piece) return false;
        m_pos += piece.size();
        return true;
    }

    // One string literal: a quote, any characters with each inner quote
    // doubled, a closing quote. Returns the literal's source text.
    std::optional<std::u16string_view> TakeLiteral() {
        const std::size_t start = m_pos;
        if (m_pos >= m_text.size() || m_text[m_pos] != u'"') return std::nullopt;
        std::size_t i = m_pos + 1;
        for (;;) {
            if (i >= m_text.size()) return std::nullopt;
            if (m_text[i] == u'"') {
                if (i + 1 < m_text.size() && m_text[i + 1] == u'"') {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        m_pos = i + 1;
        return m_text.substr(start, m_pos - start);
    }

    // A character item: "chr(" and decimal digits, or "ChrW(&H" and upper-case
    // hexadecimal digits, then ")". Its value is left to the oracle.
    bool TakeCharacterItem() {
        const std::size_t start = m_pos;
        const bool hex = Take(u"ChrW(&H");
        if (!hex && !Take(u"chr(")) return false;
        std::size_t digits = 0;
        while (m_pos < m_text.size() &&
               ((m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') ||
                (hex && m_text[m_pos] >= u'A' && m_text[m_pos] <= u'F'))) {
            ++m_pos;
            ++digits;
        }
        if (digits == 0 || !Take(u")")) {
            m_pos = start;
            return false;
        }
        return true;
    }

    // One string expression: items (a literal, chr(13), another character's
    // chr() or ChrW()) joined by " & ".
    // Returns its source text. `emptyRuns` counts literals with nothing inside.
    std::optional<std::u16string_view> TakeExpression(std::size_t& items, std::size_t& emptyRuns) {
        const std::size_t start = m_pos;
        items = 0;
        emptyRuns = 0;
        for (;;) {
            if (Take(u"chr(13)") || TakeCharacterItem()) {
                ++items;
            } else if (auto literal = TakeLiteral()) {
                ++items;
                if (literal->size() == 2) ++emptyRuns;
            } else {
                return std::nullopt;
            }
            if (!Take(u" & ")) break;
        }
        return m_text.substr(start, m_pos - start);
    }

private:
    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace fuzzsupport
