// ReadHelpContext over any text, against a reading written here from the
// documented rules alone. The reference works on the decimal digits
// themselves, never on a binary floating-point value, so it has no overflow
// and no rounding of its own.
//
// The reader reads in double precision, as VB's Val does. Where a text lies
// closer to a boundary than a double can tell apart (a half between two whole
// numbers, the top of the range, a negative value too small for a double),
// the reference also allows the answer the double gives; anywhere else the
// two must agree exactly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "codegen/HelpContext.h"

using namespace fuzzsupport;

namespace {

// Characters a number is made of, and look-alikes that are not.
constexpr char16_t kNumberChars[] = {
    u'0', u'1', u'2',  u'3',  u'4',   u'5',   u'6',   u'7',   u'8', u'9', u' ', u'\t', u'+',
    u'-', u'.', u'e',  u'E',  u'd',   u'D',   u'&',   u'h',   u'H', u'o', u'O', u'a',  u'f',
    u'F', u',', u'\n', u'\r', 0x00A0, 0x0661, 0xFF11, 0x0000, u'x', u'3', u'0', u'0'};
constexpr std::u16string_view kNumberAlphabet(kNumberChars, std::size(kNumberChars));

constexpr std::int64_t kLimit = 32767;
// Exponents beyond this act as infinitely large or small: the text is far
// shorter than that, so no digit string can bring the value back into range.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
    if (IsDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// &H / &O: digits of the base; any value above the limit is refused.
std::optional<std::int32_t> ReadPrefixed(std::u16string_view t, std::size_t i, int base) {
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        const int d = HexValue(t[i]);
        if (d < 0 || d >= base) break;
        value = value * base + d;
        if (value > kLimit) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// What the text reads as, exactly; and, where a double cannot tell, the other
// answer the reader may give.
struct Reading {
    std::optional<std::int32_t> exact;
    std::optional<std::optional<std::int32_t>> alternative;
};

// Whether `digits` from `from` on start with `count` copies of `c` (missing
// digits count as zeros).
bool RunOf(std::u16string_view digits, std::size_t from, std::size_t count, char16_t c) {
    for (std::size_t k = from; k < from + count; ++k)
        if ((k < digits.size() ? digits[k] : u'0') != c) return false;
    return true;
}
bool AnyNonZero(std::u16string_view digits, std::size_t from) {
    return from < digits.size() &&
           digits.substr(from).find_first_not_of(u'0') != std::u16string_view::npos;
}

// Below 32768 a double's spacing is at most 2^-38 (about 3.6e-12), so it
// tells apart any two values 2e-12 apart or more: a run of fewer than ten
// zeros (or nines) after the first fraction digit puts the text at least
// 1e-11 off the boundary, where the double cannot fall on it. From ten on it
// may (20010.500000000001 reads as the half).
constexpr std::size_t kDoubleDigits = 10;

Reading Reference(std::u16string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t')) ++i;

    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';

    if (i + 1 < t.size() && t[i] == u'&') {
        int base = 0;
        if (t[i + 1] == u'H' || t[i + 1] == u'h') base = 16;
        if (t[i + 1] == u'O' || t[i + 1] == u'o') base = 8;
        if (base == 0) return {0, {}};
        const auto value = ReadPrefixed(t, i + 2, base);
        if (negative && value != 0) return {std::nullopt, {}};
        return {value, {}};
    }

    // The mantissa's digits without its leading zeros, and the power of ten
    // that the last of them stands for.
    std::u16string digits;
    std::int64_t exponent = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
        if (!digits.empty() || t[i] != u'0') digits.push_back(t[i]);
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && IsDigit(t[i]); ++i) {
            if (!digits.empty() || t[i] != u'0') digits.push_back(t[i]);
            --exponent;
        }
    }
    // An exponent counts only with at least one digit.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) expNegative = t[j++] == u'-';
        if (j < t.size() && IsDigit(t[j])) {
            std::int64_t e = 0;
            for (; j < t.size() && IsDigit(t[j]); ++j)
                if (e < kExponentCap) e = e * 10 + (t[j] - u'0');
            exponent += expNegative ? -e : e;
        }
    }

    if (digits.empty()) return {0, {}};  // zero, whatever its sign or exponent
    // Number of digits before the decimal point (negative: zeros after it).
    const std::int64_t whole = static_cast<std::int64_t>(digits.size()) + exponent;
    if (negative) {
        // Below the smallest double a negative value reads as minus zero.
        if (whole < -300) return {std::nullopt, std::optional<std::int32_t>(0)};
        return {std::nullopt, {}};
    }
    if (whole > 5) return {std::nullopt, {}};  // at least 100000
    if (whole < 0) return {0, {}};             // below 0.1

    std::int64_t integer = 0;
    for (std::int64_t k = 0; k < whole; ++k)
        integer =
            integer * 10 + (k < static_cast<std::int64_t>(digits.size()) ? digits[k] - u'0' : 0);
    const std::u16string_view fraction = std::u16string_view(digits).substr(
        std::min(digits.size(), static_cast<std::size_t>(whole)));
    const bool hasFraction = AnyNonZero(fraction, 0);

    if (integer > kLimit) return {std::nullopt, {}};
    if (integer == kLimit && hasFraction) {
        // Just above the top may read as the top itself.
        if (RunOf(fraction, 0, kDoubleDigits, u'0'))
            return {std::nullopt, std::optional<std::int32_t>(kLimit)};
        return {std::nullopt, {}};
    }
    if (!hasFraction) return {static_cast<std::int32_t>(integer), {}};

    const auto even = static_cast<std::int32_t>(integer % 2 == 0 ? integer : integer + 1);
    const bool beyondHalf = AnyNonZero(fraction, 1);
    if (fraction[0] == u'5' && !beyondHalf) return {even, {}};  // exactly a half
    const bool up = fraction[0] > u'5' || (fraction[0] == u'5' && beyondHalf);
    const auto exact = static_cast<std::int32_t>(up ? integer + 1 : integer);
    // Just off a half may read as the half, which goes to the even neighbour.
    const bool nearHalf = (fraction[0] == u'5' && RunOf(fraction, 1, kDoubleDigits, u'0')) ||
                          (fraction[0] == u'4' && RunOf(fraction, 1, kDoubleDigits, u'9'));
    if (nearHalf && even != exact) return {exact, std::optional<std::int32_t>(even)};
    return {exact, {}};
}

std::string Show(const std::optional<std::int32_t>& v) {
    return v ? std::to_string(*v) : "refused";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = DecodeText(data, size, kNumberAlphabet);
    const auto read = codegen::ReadHelpContext(text);
    const Reading expected = Reference(text);
    if (read != expected.exact && !(expected.alternative && read == *expected.alternative)) {
        std::fprintf(stderr, "ReadHelpContext: %s, reference: %s%s%s\n", Show(read).c_str(),
                     Show(expected.exact).c_str(), expected.alternative ? " or " : "",
                     expected.alternative ? Show(*expected.alternative).c_str() : "");
        Fail("ReadHelpContext disagrees with the reference reading");
    }
    if (read) Check(*read >= 0 && *read <= kLimit, "accepted value out of range");
    return 0;
}
