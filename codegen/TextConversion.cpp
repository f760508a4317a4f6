#include "TextConversion.h"

#include <cstddef>

namespace codegen {

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

constexpr bool IsSpecial(char16_t c) { return c == kQuote || c == kCr || c == kLf; }

// Position of the first quote, CR or LF at or after `from`, or the size of the text.
// Blocks are tested whole first, without an early exit, so the compiler can test
// many characters at once; ordinary prose has long stretches without any of the three.
std::size_t FindSpecial(std::u16string_view text, std::size_t from) {
    constexpr std::size_t kBlock = 32;
    const char16_t* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
    while (size - i >= kBlock) {
        bool any = false;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const char16_t c = data[i + k];
            any |= (c == kQuote) | (c == kCr) | (c == kLf);
        }
        if (any) break;
        i += kBlock;
    }
    while (i < size && !IsSpecial(data[i])) ++i;
    return i;
}

// Appends the characters of `text` as they stand inside a string literal: each
// double quote written twice. Stops at the first CR or LF and returns its position
// (or the size of the text), so a line break never lands inside a literal.
std::size_t AppendLiteralBody(std::u16string& out, std::u16string_view text, std::size_t from) {
    std::size_t i = from;
    for (;;) {
        const std::size_t stop = FindSpecial(text, i);
        out.append(text.data() + i, stop - i);
        if (stop == text.size() || text[stop] != kQuote) return stop;
        out.append(2, kQuote);
        i = stop + 1;
    }
}

}  // namespace

std::u16string ConvertTextForMsgbox(std::u16string_view text) {
    if (text.empty()) return u"\"\"";

    std::u16string out;
    // Room for the text, its quotes and a few line breaks; longer results grow as usual.
    out.reserve(text.size() + text.size() / 4 + 16);

    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const char16_t c = text[i];
        if (c == kCr || c == kLf) {
            // A CR, or an LF that no CR or LF came before, breaks the line; an LF
            // right after a CR or another LF belongs to that break and is dropped.
            if (!out.empty()) out += u" & ";
            out += u"chr(13)";
            ++i;
            while (i < size && text[i] == kLf) ++i;
            continue;
        }
        if (!out.empty()) out += u" & ";
        out += kQuote;
        i = AppendLiteralBody(out, text, i);
        out += kQuote;
    }
    return out;
}

std::u16string QuoteLiteral(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + 2);
    out += kQuote;
    std::size_t i = 0;
    for (;;) {
        const std::size_t quote = text.find(kQuote, i);
        if (quote == std::u16string_view::npos) break;
        out.append(text.data() + i, quote + 1 - i);
        out += kQuote;
        i = quote + 1;
    }
    out.append(text.data() + i, text.size() - i);
    out += kQuote;
    return out;
}

}  // namespace codegen
