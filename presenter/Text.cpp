/*
 * Builds UTF-16 text piece by piece and hands UTF-8 conversion to textcodec's replacing functions.
 */
#include "Text.h"

#include "textcodec/TextCodec.h"

namespace presenter {

std::u16string JoinLines(std::initializer_list<std::u16string_view> lines,
                         std::u16string_view separator) {
    std::u16string text;
    bool first = true;
    for (const std::u16string_view line : lines) {
        // A flag rather than text.empty(), so that an empty first line still gets its separator:
        // "" and "a" give the separator, then "a".
        if (!first) text += separator;
        text += line;
        first = false;
    }
    return text;
}

std::u16string DecimalText(std::int64_t value) {
    // Digits from the last; the magnitude as unsigned so the smallest value fits.
    std::u16string digits;
    // Complement plus one negates without signed overflow: -5 becomes 4, then 5.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    // The body runs once even for 0, which gives "0".
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits.insert(digits.begin(), u'-');
    return digits;
}

std::u16string FromUtf8(std::string_view text) { return textcodec::DecodeUtf8Replacing(text); }

std::string ToUtf8(std::u16string_view text) { return textcodec::EncodeUtf8Replacing(text); }

}  // namespace presenter
