/*
 * Checks the presenter's text helpers at their edges: the lowest 64-bit number, empty lists and
 * lines, and UTF-8 conversion, which puts U+FFFD where the input is no valid text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "presenter/Text.h"

namespace {

using namespace presenter;

TEST(DecimalText, WritesEveryNumberWithoutLeadingZerosOrBlank) {
    const struct {
        std::int64_t value;
        const char16_t* text;
    } cases[] = {{0, u"0"},
                 {7, u"7"},
                 {-1, u"-1"},
                 {53, u"53"},
                 {32767, u"32767"},
                 {-32768, u"-32768"},
                 {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

TEST(JoinLines, PutsTheSeparatorBetweenLinesOnly) {
    // The empty middle line keeps its place, so two separators meet.
    EXPECT_EQ(JoinLines({u"a", u"", u"b"}), u"a\r\rb");
    EXPECT_EQ(JoinLines({u"one"}), u"one");
    EXPECT_EQ(JoinLines({}), u"");
    EXPECT_EQ(JoinLines({u"a", u"b"}, u", "), u"a, b");
}

TEST(Utf8, RoundTripsEveryPlaneAndReplacesWhatIsNoText) {
    const std::u16string text = u"A \u00e9\u20ac \U0001F600";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(u"\u00e9"), "\xc3\xa9");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(FromUtf8("a\xff"
                       "b"),
              u"a\uFFFDb");
    EXPECT_EQ(FromUtf8("\xc3"), u"\uFFFD");            // cut short
    EXPECT_EQ(FromUtf8("\xc0\xaf"), u"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

}  // namespace
