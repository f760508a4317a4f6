#include "HelpContext.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <string>
#include <system_error>

namespace codegen {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Past this size a magnitude is out of range whatever follows; saturating here
// keeps the arithmetic defined on any input.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
constexpr std::int64_t kExponentLimit = std::int64_t{1} << 40;

// A whole number in base 8 or 16; saturates instead of overflowing.
std::uint64_t ReadRadix(std::u16string_view text, std::size_t i, unsigned radix) {
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix) break;
        value = value * radix + static_cast<unsigned>(digit);
        if (value > kSaturated) value = kSaturated;
    }
    return value;
}

// Rounds a non-negative value to the nearest whole number, halves to the even one.
std::int32_t RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    auto whole = static_cast<std::int32_t>(floor);
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

std::optional<std::int32_t> Checked(bool negative, double magnitude) {
    if (magnitude == 0) return 0;
    if (negative || magnitude > kMaxHelpContext) return std::nullopt;
    return RoundHalfEven(magnitude);
}

// A decimal number as read from the text: its digits, point and exponent as
// plain ASCII for the standard, locale-free reader, and what the reader
// cannot tell once a value is out of a double's range.
struct DecimalText {
    std::string number;
    bool hasDigits = false;  // digits before or after the point
    bool nonZero = false;    // a digit other than 0
    // Decimal places the first significant digit stands above (positive) or
    // below (negative) the point; tells overflow from underflow.
    std::int64_t magnitudeOrder = 0;
};

// Digits, then an optional fraction, from `i`; `i` ends after what was read.
DecimalText ReadMantissa(std::u16string_view text, std::size_t& i) {
    const std::size_t size = text.size();
    DecimalText d;
    bool seenSignificant = false;
    const std::size_t intStart = i;
    while (i < size && IsDigit(text[i])) {
        if (text[i] != u'0') d.nonZero = true;
        if (d.nonZero) {
            ++d.magnitudeOrder;
            seenSignificant = true;
        }
        d.number += static_cast<char>(text[i]);
        ++i;
    }
    const bool hasInt = i > intStart;
    bool hasFraction = false;
    if (i < size && text[i] == u'.') {
        std::size_t j = i + 1;
        std::string fraction;
        while (j < size && IsDigit(text[j])) {
            if (text[j] != u'0') d.nonZero = true;
            if (!seenSignificant) {
                if (text[j] == u'0') {
                    --d.magnitudeOrder;
                } else {
                    seenSignificant = true;
                }
            }
            fraction += static_cast<char>(text[j]);
            ++j;
        }
        hasFraction = !fraction.empty();
        if (hasInt || hasFraction) {
            d.number += '.';
            d.number += fraction;
            i = j;
        }
    }
    d.hasDigits = hasInt || hasFraction;
    return d;
}

// The exponent at `i`, if there is one: it counts only when at least one
// digit follows the letter (and sign).
void ReadExponent(std::u16string_view text, std::size_t i, DecimalText& d) {
    const std::size_t size = text.size();
    if (i >= size || !(text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd'))
        return;
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < size && (text[j] == u'+' || text[j] == u'-')) {
        expNegative = text[j] == u'-';
        ++j;
    }
    if (j >= size || !IsDigit(text[j])) return;
    std::int64_t exponent = 0;
    while (j < size && IsDigit(text[j])) {
        exponent = exponent * 10 + (text[j] - u'0');
        if (exponent > kExponentLimit) exponent = kExponentLimit;
        ++j;
    }
    if (expNegative) exponent = -exponent;
    d.magnitudeOrder += exponent;
    d.number += 'e';
    d.number += std::to_string(exponent);
}

// `number` (digits, a point, an exponent: ReadMantissa and ReadExponent made
// it) as a double; false when it lies beyond a double's range.
bool ParseDouble(const std::string& number, double& value) {
#if defined(__EMSCRIPTEN__)
    // The web build's libc++ has no from_chars for double. strtod reads the
    // same text alike: the C locale the page runs in has "." as its point.
    errno = 0;
    value = std::strtod(number.c_str(), nullptr);
    return errno != ERANGE;
#else
    const std::from_chars_result result =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) return false;
    if (result.ec != std::errc{}) value = 0;
    return true;
#endif
}

// The decimal number from `i` on, read as a double the way VB reads it.
std::optional<std::int32_t> ReadDecimal(std::u16string_view text, std::size_t i, bool negative) {
    DecimalText d = ReadMantissa(text, i);
    if (!d.hasDigits || !d.nonZero) return 0;
    ReadExponent(text, i, d);

    double magnitude = 0;
    if (!ParseDouble(d.number, magnitude)) {
        // Beyond what a double holds: too large is an overflow, too small reads as 0.
        if (d.magnitudeOrder > 0) return std::nullopt;
        return 0;
    }
    if (!std::isfinite(magnitude)) return std::nullopt;
    return Checked(negative, magnitude);
}

}  // namespace

std::optional<std::int32_t> ReadHelpContext(std::u16string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && (text[i] == u' ' || text[i] == u'\t')) ++i;

    bool negative = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    if (i + 1 < size && text[i] == u'&') {
        const char16_t kind = text[i + 1];
        if (kind == u'H' || kind == u'h') {
            return Checked(negative, static_cast<double>(ReadRadix(text, i + 2, 16)));
        }
        if (kind == u'O' || kind == u'o') {
            return Checked(negative, static_cast<double>(ReadRadix(text, i + 2, 8)));
        }
        return 0;
    }
    return ReadDecimal(text, i, negative);
}

}  // namespace codegen
