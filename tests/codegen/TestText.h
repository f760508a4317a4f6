#pragma once

// Readable test output for UTF-16 texts: CR, LF and tabs shown as escapes,
// everything else as UTF-8 (unpaired surrogates as \uXXXX); and a text builder.

#include <cstdio>
#include <string>
#include <string_view>

#include "Utf8.h"

namespace codegen_test {

inline std::string Visible(std::u16string_view text) {
    std::string out;
    auto put = [&out](char32_t cp) { test_support::AppendUtf8(out, cp); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] < 0xE000) {
            put(0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
        } else {
            put(c);
        }
    }
    return out;
}

// What a text shows once its line breaks are read as VB's: CR LF, a CR alone and
// an LF that no CR or LF came before are each one CR; the other LFs vanish.
inline std::u16string AsShown(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\n') {
            out += c;
        } else if (i == 0 || (text[i - 1] != u'\r' && text[i - 1] != u'\n')) {
            out += u'\r';
        }
    }
    return out;
}

// `piece` written `times` times over.
inline std::u16string Repeat(std::u16string_view piece, std::size_t times) {
    std::u16string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Decimal digits of a number, as VB's CStr writes a whole number.
inline std::u16string Decimal(long long value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

}  // namespace codegen_test
