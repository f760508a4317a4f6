/*
 * Pins down how ReadHelpContext turns typed text into a help context number. Each row pairs a text
 * with the number it must give or with nullopt, and one parameterized test compares the two for
 * rows grouped by notation: digits, blanks and signs, fractions, exponents, hex and octal.
 * Accepted results run from 0 to 32767, and a text with no number at its start reads as 0 instead
 * of being refused. A separate test feeds in very long texts, where the digits outgrow the usual
 * number types.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TestText.h"
#include "codegen/HelpContext.h"

using codegen::ReadHelpContext;
using codegen_test::Visible;

namespace {

// Refusal is a result of its own, not another way to say 0: "abc" reads as 0, while "32768" is
// refused.
constexpr std::optional<std::int32_t> kRefused = std::nullopt;

struct HelpContextRow {
    std::u16string_view text;
    std::optional<std::int32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HelpContextRow. The brackets make blanks at either end of the text visible in a failure message.
void PrintTo(const HelpContextRow& r, std::ostream* os) {
    *os << '[' << Visible(r.text) << "] -> ";
    if (r.expected) {
        *os << *r.expected;
    } else {
        *os << "refused";
    }
}

class HelpContext : public ::testing::TestWithParam<HelpContextRow> {};

TEST_P(HelpContext, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(ReadHelpContext(GetParam().text), GetParam().expected);
}

// Reading stops at the first character that does not fit, so "12abc" gives 12 and "1 2" gives 1.
// Size is judged by value, not by length: thirty-odd characters of zeros ending in 12 are still
// 12. The last two rows hold digits from outside ASCII, which do not count as digits.
INSTANTIATE_TEST_SUITE_P(
    Digits, HelpContext,
    ::testing::Values(HelpContextRow{u"", 0}, HelpContextRow{u"0", 0}, HelpContextRow{u"7", 7},
                      HelpContextRow{u"007", 7}, HelpContextRow{u"32767", 32767},
                      HelpContextRow{u"32768", kRefused}, HelpContextRow{u"40000", kRefused},
                      HelpContextRow{u"99999999999999999999", kRefused},
                      HelpContextRow{u"000000000000000000000000000012", 12},
                      HelpContextRow{u"12abc", 12}, HelpContextRow{u"abc", 0},
                      HelpContextRow{u"abc12", 0}, HelpContextRow{u"1 2", 1},
                      HelpContextRow{u"12\r\n3", 12}, HelpContextRow{u"\uFF11", 0},
                      HelpContextRow{u"\U0001D7CF", 0}));

// Leading spaces and tabs are skipped, but a line feed or a no-break space is not, so a 7 behind
// one of those reads as 0. One sign may come directly before the digits; a blank or second sign
// after it leaves no number. "-1" is refused as below the range, while "-0" is simply 0.
INSTANTIATE_TEST_SUITE_P(BlanksAndSigns, HelpContext,
                         ::testing::Values(HelpContextRow{u" 7", 7}, HelpContextRow{u"\t 7", 7},
                                           HelpContextRow{u"   ", 0}, HelpContextRow{u"+3", 3},
                                           HelpContextRow{u"-1", kRefused},
                                           HelpContextRow{u"-0", 0}, HelpContextRow{u"-", 0},
                                           HelpContextRow{u"+", 0}, HelpContextRow{u"- 5", 0},
                                           HelpContextRow{u"--5", 0}, HelpContextRow{u"+-5", 0},
                                           HelpContextRow{u"\u00A07", 0},
                                           HelpContextRow{u"\n7", 0}));

// Fractions round to the nearest whole number, halves to the even one; the range
// is checked before rounding.
INSTANTIATE_TEST_SUITE_P(
    Fractions, HelpContext,
    ::testing::Values(HelpContextRow{u"0.5", 0}, HelpContextRow{u"1.5", 2},
                      HelpContextRow{u"2.5", 2}, HelpContextRow{u"3.5", 4},
                      HelpContextRow{u"2.5000001", 3}, HelpContextRow{u"2.4999", 2},
                      HelpContextRow{u"0.51", 1}, HelpContextRow{u".5", 0},
                      HelpContextRow{u".7", 1}, HelpContextRow{u"7.", 7}, HelpContextRow{u".", 0},
                      HelpContextRow{u"1.5.3", 2}, HelpContextRow{u"32766.5", 32766},
                      HelpContextRow{u"32767.0", 32767}, HelpContextRow{u"32767.4", kRefused},
                      HelpContextRow{u"-0.4", kRefused}, HelpContextRow{u"-0.0", 0},
                      HelpContextRow{u"1,5", 1}));

// E and D mark an exponent in either case; with no digits behind it the mark is ignored, so "1e+"
// is 1. Scaling comes before rounding: "25e-1" is 2.5 and goes to the even 2. "-1e-400" gives 0
// although "-0.4" is refused, because a value that small counts as zero before the range is
// checked.
INSTANTIATE_TEST_SUITE_P(
    Exponents, HelpContext,
    ::testing::Values(
        HelpContextRow{u"1e3", 1000}, HelpContextRow{u"1E3", 1000}, HelpContextRow{u"1d3", 1000},
        HelpContextRow{u"1D+3", 1000}, HelpContextRow{u"3.2767e4", 32767},
        HelpContextRow{u"3.2768E4", kRefused}, HelpContextRow{u"12e-1", 1},
        HelpContextRow{u"25e-1", 2}, HelpContextRow{u"1e", 1}, HelpContextRow{u"1e+", 1},
        HelpContextRow{u"1ex", 1}, HelpContextRow{u"e3", 0}, HelpContextRow{u"1e400", kRefused},
        HelpContextRow{u"1e-400", 0}, HelpContextRow{u"0e999999999999999999999999", 0},
        HelpContextRow{u"1e99999999999999999999999999", kRefused},
        HelpContextRow{u"1e-99999999999999999999999999", 0}, HelpContextRow{u"-1e-400", 0}));

// The same upper limit holds here: "&HFFFF" is refused, not wrapped round to -1 as a 16-bit
// literal would be. Digits end at the first one foreign to the base, so "&O8" has none and gives
// 0, and "&H1.5" stops at the point.
INSTANTIATE_TEST_SUITE_P(
    HexAndOctal, HelpContext,
    ::testing::Values(HelpContextRow{u"&H10", 16}, HelpContextRow{u"&h1f", 31},
                      HelpContextRow{u"&H7FFF", 32767}, HelpContextRow{u"&H8000", kRefused},
                      HelpContextRow{u"&HFFFF", kRefused}, HelpContextRow{u"&H10g", 16},
                      HelpContextRow{u"&H", 0}, HelpContextRow{u"&", 0}, HelpContextRow{u"&X10", 0},
                      HelpContextRow{u" &H10", 16}, HelpContextRow{u"+&H10", 16},
                      HelpContextRow{u"-&H10", kRefused}, HelpContextRow{u"-&H0", 0},
                      HelpContextRow{u"&O17", 15}, HelpContextRow{u"&o77777", 32767},
                      HelpContextRow{u"&O100000", kRefused}, HelpContextRow{u"&O8", 0},
                      HelpContextRow{u"&H1.5", 1},
                      HelpContextRow{u"&HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", kRefused}));

// Long pasted texts read without overflow, however many digits they hold.
TEST(HelpContextLength, ManyDigits) {
    EXPECT_EQ(ReadHelpContext(std::u16string(100000, u'9')), kRefused);
    EXPECT_EQ(ReadHelpContext(std::u16string(100000, u'0') + u"42"), 42);
    EXPECT_EQ(ReadHelpContext(u"0." + std::u16string(100000, u'0') + u"1"), 0);
    // The digits alone stand for 1e-401, too small for a double, so the exponent has to be taken
    // into account before the value is narrowed: 1e-401 times 1e402 is 10.
    EXPECT_EQ(ReadHelpContext(u"0." + std::u16string(400, u'0') + u"1e402"), 10);
    // The opposite case: 400 ones are about 1.11e399, too large for a double, yet with e-398 the
    // value is 11.11 and rounds to 11.
    EXPECT_EQ(ReadHelpContext(std::u16string(400, u'1') + u"e-398"), 11);
    EXPECT_EQ(ReadHelpContext(u"&H" + std::u16string(100000, u'F')), kRefused);
    EXPECT_EQ(ReadHelpContext(u"1" + std::u16string(100000, u'x')), 1);
}

}  // namespace
