/*
 * Pins down how plain text becomes a Visual Basic string expression. Tables of text and expected
 * expression cover quotes, line breaks and ordinary characters, and separate tests cover very long
 * texts, appending to a buffer, quoting alone, and the variant that writes some characters as ChrW
 * items. In the converted form, literals and chr(13) items are joined by " & ", and an empty text
 * still gives an empty literal. Most comparisons go through Visible, so that a failure prints line
 * breaks and unusual characters readably.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TestText.h"
#include "codegen/TextConversion.h"

using codegen::ConvertTextForMsgbox;
using codegen::QuoteLiteral;
using codegen_test::Repeat;
using codegen_test::Visible;

namespace {

// Both members are views, so a row has to be built from string literals or other storage that
// outlives the test.
struct ConversionRow {
    std::u16string_view text;
    std::u16string_view expected;
};

// GoogleTest finds this overload through the row's namespace and uses it to describe the
// parameter; without it a failing row would not be shown as readable text.
void PrintTo(const ConversionRow& r, std::ostream* os) {
    *os << '[' << Visible(r.text) << "] -> " << Visible(r.expected);
}

// One fixture serves three tables, each instantiated under its own prefix, so a new group of cases
// needs only another instantiation.
class Conversion : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(Conversion, GivesTheExpression) {
    EXPECT_EQ(Visible(ConvertTextForMsgbox(GetParam().text)), Visible(GetParam().expected));
}

// Quotes are doubled inside the literal, so a lone quote becomes four: the outer pair plus the
// doubled one. A break at the start or end adds no empty literal beside it: a text of just CR LF
// CR LF is chr(13) & chr(13).
INSTANTIATE_TEST_SUITE_P(
    Table, Conversion,
    ::testing::Values(
        ConversionRow{u"", u"\"\""}, ConversionRow{u"Hello", u"\"Hello\""},
        ConversionRow{u"Say \"hi\"", u"\"Say \"\"hi\"\"\""}, ConversionRow{u"\"", u"\"\"\"\""},
        ConversionRow{u"\"\"", u"\"\"\"\"\"\""},
        ConversionRow{u"\"Hi\" there", u"\"\"\"Hi\"\" there\""},
        ConversionRow{u"Line one\r\nLine two", u"\"Line one\" & chr(13) & \"Line two\""},
        ConversionRow{u"\r\nHello", u"chr(13) & \"Hello\""},
        ConversionRow{u"Hello\r\n", u"\"Hello\" & chr(13)"},
        ConversionRow{u"\r\n\r\n", u"chr(13) & chr(13)"},
        ConversionRow{u"a\r\n\r\nb", u"\"a\" & chr(13) & chr(13) & \"b\""},
        ConversionRow{u"a\rb", u"\"a\" & chr(13) & \"b\""}, ConversionRow{u"\r", u"chr(13)"},
        ConversionRow{u"Line one\r\n\"Quoted\"", u"\"Line one\" & chr(13) & \"\"\"Quoted\"\"\""},
        ConversionRow{u"x\r\n\"", u"\"x\" & chr(13) & \"\"\"\""}));

// Blanks, tabs and every character other than the quote, CR and LF go into the
// literal unchanged, characters outside the BMP included.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryCharacters, Conversion,
    ::testing::Values(ConversionRow{u"  a\tb  ", u"\"  a\tb  \""},
                      ConversionRow{u"caf\u00e9 \U0001F600!", u"\"caf\u00e9 \U0001F600!\""},
                      ConversionRow{u"'&chr(10)", u"\"'&chr(10)\""},
                      ConversionRow{u"\r\r", u"chr(13) & chr(13)"},
                      ConversionRow{u"a\r\rb", u"\"a\" & chr(13) & chr(13) & \"b\""},
                      ConversionRow{u"a\r\n\rb", u"\"a\" & chr(13) & chr(13) & \"b\""}));

// A line feed that no CR came before breaks the line as CR LF does; one that
// follows a CR or another LF leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    LoneLineFeed, Conversion,
    ::testing::Values(ConversionRow{u"\n", u"chr(13)"},
                      ConversionRow{u"a\nb", u"\"a\" & chr(13) & \"b\""},
                      ConversionRow{u"\nHello", u"chr(13) & \"Hello\""},
                      ConversionRow{u"Hello\n", u"\"Hello\" & chr(13)"},
                      ConversionRow{u"a\n\nb", u"\"a\" & chr(13) & \"b\""},
                      ConversionRow{u"\n\n", u"chr(13)"},
                      ConversionRow{u"a\r\n\nb", u"\"a\" & chr(13) & \"b\""},
                      ConversionRow{u"a\n\r\nb", u"\"a\" & chr(13) & chr(13) & \"b\""},
                      ConversionRow{u"\"\n\"", u"\"\"\"\" & chr(13) & \"\"\"\""},
                      ConversionRow{u"x\n\r", u"\"x\" & chr(13) & chr(13)"}));

// Texts at and past 32,767 characters are converted whole: nothing cut, nothing wrapped.
TEST(ConversionLength, LongTextsConvertWhole) {
    // The lengths sit on both sides of 32,767 and at 65,536, where a 16-bit length or index would
    // overflow, and then go well beyond.
    for (std::size_t n : {std::size_t{32766}, std::size_t{32767}, std::size_t{32768},
                          std::size_t{65536}, std::size_t{200001}}) {
        const std::u16string text(n, u'x');
        // Compared directly rather than through Visible, with the length added to the message to
        // tell which round failed.
        EXPECT_EQ(ConvertTextForMsgbox(text), u"\"" + text + u"\"") << n;
    }
}

// In the first case 45,000 characters go in and 60,002 come out: 15,000 quotes each gain one
// character, and the outer pair adds two. The second case alternates short literals with breaks,
// so the result is made of 24,000 items.
TEST(ConversionLength, LongTextsWithQuotesAndBreaks) {
    // 15,000 quotes: the result is twice the text's length plus its two quotes.
    EXPECT_EQ(ConvertTextForMsgbox(Repeat(u"ab\"", 15000)),
              u"\"" + Repeat(u"ab\"\"", 15000) + u"\"");

    std::u16string expected = u"\"line\"";
    // Counting starts at 1 because the first "line" is already there. The last break is added
    // after the loop, as no literal follows it.
    for (int i = 1; i < 12000; ++i) expected += u" & chr(13) & \"line\"";
    expected += u" & chr(13)";
    EXPECT_EQ(ConvertTextForMsgbox(Repeat(u"line\r\n", 12000)), expected);
}

// Characters whose low byte is that of a quote, CR or LF are ordinary characters,
// wherever they stand in a long text.
TEST(ConversionLength, CharactersSharingALowByteWithQuoteOrBreak) {
    // U+0122 ends in 0x22 like the quote, U+010D in 0x0D like CR, and U+010A in 0x0A like LF.
    // U+00A2 differs from the quote only in the 0x80 bit, so it would expose a comparison on seven
    // bits.
    const std::u16string_view lookAlikes = u"\u0122\u010D\u010A\u8022\uFF0D\u800A\uFF22\u00A2";
    const std::u16string text = Repeat(lookAlikes, 100);
    EXPECT_EQ(ConvertTextForMsgbox(text), u"\"" + text + u"\"");
    // A real quote and a real CR LF stand between runs of 800 look-alikes, so the conversion has
    // to find these and still pass over their neighbours.
    const std::u16string mixed = text + u"\"" + text + u"\r\n" + text;
    EXPECT_EQ(ConvertTextForMsgbox(mixed),
              u"\"" + text + u"\"\"" + text + u"\" & chr(13) & \"" + text + u"\"");
}

// Appending must give the old content followed by exactly what the returning function gives,
// whether the run before the break is empty, short or long.
TEST(AppendTextForMsgbox, KeepsWhatTheBufferHeld) {
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{300}}) {
        const std::u16string text = std::u16string(n, u'a') + u"\r\n\"";
        std::u16string out = u"msgbox ";
        codegen::AppendTextForMsgbox(out, text);
        EXPECT_EQ(out, u"msgbox " + ConvertTextForMsgbox(text));
        // An empty text must still append its two quotes, or the argument would be missing from
        // the generated call.
        std::u16string empty = u"x, ";
        codegen::AppendTextForMsgbox(empty, u"");
        EXPECT_EQ(empty, u"x, \"\"");
    }
}

// Backslashes, slashes and characters outside the BMP stay as they are; only quotes grow. The
// three characters a"b become six: the outer pair and one extra quote.
TEST(QuoteLiteral, DoublesEachQuote) {
    const ConversionRow rows[] = {
        {u"", u"\"\""},
        {u"c:\\help\\demo.hlp", u"\"c:\\help\\demo.hlp\""},
        {u"/usr/share/help/app.hlp", u"\"/usr/share/help/app.hlp\""},
        {u"a\"b", u"\"a\"\"b\""},
        {u"\"", u"\"\"\"\""},
        {u"\"\"", u"\"\"\"\"\"\""},
        {u"c:\\my \"docs\"\\a.hlp", u"\"c:\\my \"\"docs\"\"\\a.hlp\""},
        {u"  \U0001F600 ", u"\"  \U0001F600 \""},
    };
    for (const ConversionRow& row : rows) {
        EXPECT_EQ(Visible(QuoteLiteral(row.text)), Visible(row.expected)) << Visible(row.text);
    }
}

// Characters the VB editors' ANSI code page would turn into "?" become ChrW items.
TEST(ConvertTextWithChrW, WritesWhatWindows1252LacksAsChrW) {
    // A character outside the BMP becomes one item per UTF-16 unit: U+1F600 is D83D and DE00. The
    // hex digits are not padded, so U+03A9 is &H3A9. U+0081 and U+009D become items because
    // Windows-1252 leaves them unassigned, while U+00A0, the euro sign and the curly quotes stay
    // in the literal.
    const ConversionRow rows[] = {
        {u"", u"\"\""},
        {u"Hello", u"\"Hello\""},
        {u"caf\u00e9 \u20ac \u2013 \u201cok\u201d \u0178", u"\"caf\u00e9 \u20ac \u2013 \u201cok\u201d \u0178\""},
        {u"\u4F60\u597D", u"ChrW(&H4F60) & ChrW(&H597D)"},
        {u"a \u03A9 b", u"\"a \" & ChrW(&H3A9) & \" b\""},
        {u"x\u2192", u"\"x\" & ChrW(&H2192)"},
        {u"\U0001F600", u"ChrW(&HD83D) & ChrW(&HDE00)"},
        {u"\u03A9\r\nx", u"ChrW(&H3A9) & chr(13) & \"x\""},
        {u"x\r\n\u03A9\r\n", u"\"x\" & chr(13) & ChrW(&H3A9) & chr(13)"},
        {u"\"\u03A9\"", u"\"\"\"\" & ChrW(&H3A9) & \"\"\"\""},
        {u"\u0081\u009D\u00A0", u"ChrW(&H81) & ChrW(&H9D) & \"\u00A0\""},
        {u"\xD800 lone", u"ChrW(&HD800) & \" lone\""},
        {u"\uFFFF", u"ChrW(&HFFFF)"},
    };
    for (const ConversionRow& row : rows) {
        EXPECT_EQ(Visible(codegen::ConvertTextWithChrW(row.text)), Visible(row.expected))
            << Visible(row.text);
    }
}

}  // namespace
