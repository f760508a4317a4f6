// Calls the reader refuses, and where it says so; and hostile input of every
// size and shape, which it reads or refuses without harm.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>

#include "CallReaderCases.h"
#include "TestText.h"
#include "codegen/CallReader.h"

// The reading checks, and CallReading, NotUnderstood and ReadMsgboxCall.
using namespace codegen_test;

namespace {

// A call and the first thing in it that is not understood.
struct ErrorRow {
    std::u16string_view text;
    std::u16string_view what;
    std::size_t line;
    std::size_t column;
};

void PrintTo(const ErrorRow& r, std::ostream* os) { *os << Visible(r.text); }

class RefusesCall : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RefusesCall, NamingWhatAndWhere) {
    const ErrorRow& r = GetParam();
    const codegen::CallReadResult result = ReadMsgboxCall(r.text);
    const auto* error = std::get_if<NotUnderstood>(&result);
    ASSERT_NE(error, nullptr) << Describe(result);
    EXPECT_EQ(*error, (NotUnderstood{std::u16string(r.what), r.line, r.column}))
        << Describe(result);
}

INSTANTIATE_TEST_SUITE_P(
    Reading, RefusesCall,
    ::testing::Values(
        ErrorRow{u"MsgBox strMessage", u"strMessage", 1, 8},
        // Whether the call is compiled hangs on a constant the text does not set.
        ErrorRow{u"#If Win64 Then\r\n  MsgBox \"64\"\r\n#Else\r\n  MsgBox \"32\"\r\n#End If",
                 u"#If Win64 Then (whether the call is compiled depends on a constant the text "
                 u"does not set)",
                 1, 1},
        ErrorRow{u"#If B Then\n#ElseIf B2 Then\n  MsgBox \"a\"\n#End If",
                 u"#If B Then (whether the call is compiled depends on a constant the text does not "
                 u"set)",
                 1, 1},
        ErrorRow{u"#End If\nMsgBox \"a\"", u"#End If (no #If before it)", 1, 1},
        ErrorRow{u"#Region x\nMsgBox \"a\"", u"#Region x (a directive the reader does not know)", 1,
                 1},
        // A context names a topic of a help file: VB refuses it alone.
        ErrorRow{u"MsgBox \"a\", 0, \"t\", , 5", u"5 (a help context without a help file)", 1, 23},
        ErrorRow{u"MsgBox \"a\", , , , 7", u"7 (a help context without a help file)", 1, 19},
        ErrorRow{u"x = MsgBox(Prompt:=\"a\", Context:=&H10)",
                 u"&H10 (a help context without a help file)", 1, 34},
        // A variable given anything but a text is not known any more.
        ErrorRow{u"s = \"a\"\r\ns = Format(Now)\r\nMsgBox s", u"s", 3, 8},
        ErrorRow{u"s = \"a\"\r\ns = s & 1\r\nMsgBox s", u"s", 3, 8},
        ErrorRow{u"If s = \"a\" Then MsgBox s", u"s", 1, 24},
        ErrorRow{u"MsgBox Format(Now), vbOKOnly", u"Format", 1, 8},
        ErrorRow{u"    Select Case MsgBox(\"Copy failed.\", vbAbortRetryIgnore, App.Title)", u"App",
                 1, 60},
        ErrorRow{u"MsgBox \"a\", vbYesNo + vbFoo", u"vbFoo", 1, 23},
        ErrorRow{u"MsgBox \"a\", vbYesNo + vbOKCancel", u"vbOKCancel (a second button set)", 1, 23},
        ErrorRow{u"MsgBox \"a\", MB_OK + vbYesNo", u"vbYesNo (a second button set)", 1, 21},
        ErrorRow{u"MsgBox \"a\", MB_ICONSTOP + MB_ICONSTOP", u"MB_ICONSTOP (a second icon)", 1, 27},
        ErrorRow{u"MsgBox \"a\", MB_DEFBUTTON4", u"MB_DEFBUTTON4", 1, 13},
        ErrorRow{u"MsgBox \"a\", vbOKOnly Or 4", u"4 (a second button set)", 1, 25},
        ErrorRow{u"MsgBox \"a\", 16 + 32", u"32 (a second icon)", 1, 18},
        ErrorRow{u"MsgBox \"a\", vbDefaultButton1 + 256", u"256 (a second default button)", 1, 32},
        ErrorRow{u"MsgBox \"a\", vbSystemModal + vbApplicationModal",
                 u"vbApplicationModal (a second modality)", 1, 29},
        ErrorRow{u"MsgBox \"a\", 16384 + vbMsgBoxHelpButton",
                 u"vbMsgBoxHelpButton (a second help button)", 1, 21},
        ErrorRow{u"MsgBox \"a\", vbMsgBoxRight Or vbMsgBoxRight", u"vbMsgBoxRight (given twice)", 1,
                 30},
        ErrorRow{u"MsgBox \"a\", &H2000", u"&H2000 (a style the window cannot show)", 1, 13},
        ErrorRow{u"MsgBox \"a\", 262144", u"262144 (a style the window cannot show)", 1, 13},
        ErrorRow{u"MsgBox \"a\", 1024", u"1024 (a style the window cannot show)", 1, 13},
        ErrorRow{u"MsgBox \"a\", 6", u"6 (a style the window cannot show)", 1, 13},
        ErrorRow{u"MsgBox \"a\", &HFFFF", u"&HFFFF (a style the window cannot show)", 1, 13},
        ErrorRow{u"MsgBox \"a\", 1.5", u"1.5", 1, 13}, ErrorRow{u"MsgBox \"a\", -1", u"-", 1, 13},
        ErrorRow{u"MsgBox \"a\", \"4\"", u"\"4\"", 1, 13},
        ErrorRow{u"MsgBox \"a\" & 1", u"1", 1, 14},
        ErrorRow{u"MsgBox \"abc", u"\"abc (a string with no closing quote)", 1, 8},
        ErrorRow{u"MsgBox \"abc\r\n\"", u"\"abc (a string with no closing quote)", 1, 8},
        ErrorRow{u"Dim answer As Integer", u"no MsgBox call in the text", 1, 1},
        ErrorRow{u"", u"no MsgBox call in the text", 1, 1},
        ErrorRow{u"' MsgBox \"a\"", u"no MsgBox call in the text", 1, 1},
        ErrorRow{u"MsgBox(\"a\"", u"the end of the text", 1, 11},
        ErrorRow{u"MsgBox(\"a\"\r\nx = 1", u"the end of the line", 1, 11},
        ErrorRow{u"MsgBox \"a\",", u"the end of the text", 1, 12},
        ErrorRow{u"MsgBox \"a\" \"b\"", u"\"b\"", 1, 12},
        ErrorRow{u"MsgBox \"a\", , \"t\", \"h.hlp\", 40000",
                 u"40000 (a help context outside 0 to 32767)", 1, 29},
        ErrorRow{u"MsgBox \"a\", , \"t\", \"h.hlp\", x", u"x", 1, 29},
        ErrorRow{u"MsgBox , vbYesNo", u"MsgBox (a call without a message)", 1, 1},
        ErrorRow{u"x = VBA.MsgBox()", u"VBA.MsgBox (a call without a message)", 1, 5},
        ErrorRow{u"MsgBox", u"MsgBox (a call without a message)", 1, 1},
        ErrorRow{u"Application.MsgBox \"a\"", u"Application.MsgBox (not the MsgBox of VBA)", 1, 1},
        ErrorRow{u"With x\r\n.MsgBox \"a\"", u".MsgBox (not the MsgBox of VBA)", 2, 1},
        ErrorRow{u"x.VBA.MsgBox \"a\"", u"x.VBA.MsgBox (not the MsgBox of VBA)", 1, 1},
        ErrorRow{u"MsgBox Title:=\"t\", \"a\"",
                 u"\"a\" (an argument by position after a named one)", 1, 20},
        ErrorRow{u"MsgBox Title:=\"t\", , Prompt:=\"a\"",
                 u", (an omitted argument after a named one)", 1, 20},
        ErrorRow{u"MsgBox \"a\", Colour:=1", u"Colour (no argument of MsgBox has this name)", 1,
                 13},
        ErrorRow{u"MsgBox \"a\", Prompt:=\"b\"", u"Prompt (given twice)", 1, 13},
        ErrorRow{u"MsgBox \"a\", , , , , \"x\"", u"\"x\" (a sixth argument)", 1, 21},
        ErrorRow{u"MsgBox \"a\" & Chr(200)",
                 u"200 (Chr of 128 to 255, which depends on the code page)", 1, 18},
        ErrorRow{u"MsgBox \"a\" & Chr$(&H10000)", u"&H10000 (Chr of a code above 65535)", 1, 19},
        ErrorRow{u"MsgBox \"a\" & ChrW(65536)", u"65536 (ChrW of a code above 65535)", 1, 19},
        ErrorRow{u"MsgBox \"a\" & ChrW(x)", u"x", 1, 19},
        ErrorRow{u"MsgBox (\"a\" & \"b\"", u"the end of the text", 1, 18},
        ErrorRow{u"MsgBox ((\"a\"), 4", u"the end of the text", 1, 17},
        ErrorRow{u"MsgBox \"a\", ()", u")", 1, 14},
        // Where it stands: lines and columns as a user counts them.
        ErrorRow{u"MsgBox \"a\", _\r\n    vbYesNo + _\n  vbFoo", u"vbFoo", 3, 3},
        ErrorRow{u"x = 1\r\r\nMsgBox y", u"y", 3, 8},
        ErrorRow{u"MsgBox \"\U0001F600\U0001F600\", z", u"z", 1, 14},
        ErrorRow{u"MsgBox \"\tb\",\tz", u"z", 1, 14},
        // A long name is cut.
        ErrorRow{u"MsgBox abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
                 u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn...", 1, 8}));

TEST(NotUnderstoodText, NamesLineColumnAndWhat) {
    EXPECT_EQ(codegen::NotUnderstoodText(NotUnderstood{u"vbFoo", 2, 15}),
              u"Not understood at line 2, column 15: vbFoo");
}

// ---- hostile input ----

TEST(HostileCall, ControlCharactersAndLoneSurrogates) {
    const std::u16string nul(1, u'\0');
    const std::u16string high(1, char16_t{0xD800});
    const std::u16string low(1, char16_t{0xDC00});
    // Inside a string they are the message's own characters.
    ReadRow inside{.prompt = u""};
    const std::u16string message = u"a" + nul + high + u"b" + low;
    const std::u16string call = u"MsgBox \"" + message + u"\"";
    CallReading expected = Expected(inside);
    expected.setting.MsgPrompt = message;
    ExpectReads(call, expected);

    // Outside a string each is named by its code; a NUL does not end the text.
    const struct {
        std::u16string text;
        std::u16string_view what;
        std::size_t column;
    } outside[] = {
        {u"MsgBox \"a\", " + nul, u"the character U+0000", 13},
        {u"MsgBox " + nul + u"\"a\"", u"the character U+0000", 8},
        {u"MsgBox \"a\", " + high, u"the character U+D800", 13},
        {u"MsgBox \"a\" & " + low + u"x", u"the character U+DC00", 14},
        {u"MsgBox \"a\", \U0001F600", u"the character U+1F600", 13},
        {u"MsgBox \"a\", \u00E9", u"the character U+00E9", 13},
        {u"MsgBox \"a\" & \u2028", u"the character U+2028", 14},
    };
    for (const auto& c : outside) {
        const codegen::CallReadResult result = ReadMsgboxCall(c.text);
        const auto* error = std::get_if<NotUnderstood>(&result);
        ASSERT_NE(error, nullptr) << Visible(c.text);
        EXPECT_EQ(*error, (NotUnderstood{std::u16string(c.what), 1, c.column})) << Visible(c.text);
    }
    // A NUL before the call is only a character of the code around it.
    ExpectReads(nul + u"\r\nMsgBox \"a\"", Expected(ReadRow{.prompt = u"a"}));
}

TEST(HostileCall, AMegabyteOfText) {
    const std::size_t size = 1 << 20;
    // A megabyte of code before the call, and a megabyte-long message.
    const std::u16string code = Repeat(u"x = \"MsgBox\" ' MsgBox\r\n", size / 24);
    ExpectReads(code + u"MsgBox \"a\"", Expected(ReadRow{.prompt = u"a"}));
    const std::u16string longMessage(size, u'm');
    CallReading expected = Expected(ReadRow{.prompt = u""});
    expected.setting.MsgPrompt = longMessage;
    ExpectReads(u"MsgBox \"" + longMessage + u"\"", expected);

    // A megabyte with no call, and one whose string never closes.
    const codegen::CallReadResult none = ReadMsgboxCall(code);
    EXPECT_EQ(std::get<NotUnderstood>(none), (NotUnderstood{u"no MsgBox call in the text", 1, 1}));
    const codegen::CallReadResult open = ReadMsgboxCall(u"MsgBox \"" + longMessage);
    EXPECT_EQ(
        std::get<NotUnderstood>(open),
        (NotUnderstood{u"\"" + std::u16string(39, u'm') + u"... (a string with no closing quote)",
                       1, 8}));
    // A text built up over a megabyte of statements.
    const std::u16string builtUp = u"v = \"\"\r\n" + Repeat(u"v = v & \"ab\"\r\n", size / 16);
    CallReading whole = Expected(ReadRow{.prompt = u""});
    whole.setting.MsgPrompt = Repeat(u"ab", size / 16);
    ExpectReads(builtUp + u"MsgBox v", whole);

    // A megabyte-long name, and a megabyte of parentheses that never close.
    const codegen::CallReadResult name = ReadMsgboxCall(u"MsgBox " + longMessage);
    EXPECT_EQ(std::get<NotUnderstood>(name),
              (NotUnderstood{std::u16string(40, u'm') + u"...", 1, 8}));
    const codegen::CallReadResult parens = ReadMsgboxCall(u"MsgBox" + std::u16string(size, u'('));
    EXPECT_EQ(std::get<NotUnderstood>(parens),
              (NotUnderstood{u"the end of the text", 1, size + 7}));
}

// Texts that code before the call builds up by copying variables: each grows
// past the reader's limit, or would, and the call is refused where it did.
TEST(HostileCall, TextsCopiedPastTheLimit) {
    // The limit: a mebicharacter, or the length of the code read when longer.
    const auto tooLong = [](const std::u16string& text) {
        const std::size_t limit = std::max(text.size(), std::size_t{1} << 20);
        return u" (the text grows past " + codegen_test::Decimal(static_cast<long long>(limit)) + u" characters)";
    };
    const std::u16string mib(std::size_t{1} << 20, u'x');
    // Other variables the call might use, copies of the long one again and again.
    std::u16string copies = u"a = \"" + mib + u"\"\r\n";
    for (int i = 0; i < 2000; ++i) copies += u"b" + std::u16string(1, u'0' + i % 10) + u" = a\r\n";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string variable;
        std::size_t line;
        std::size_t column;
    } cases[] = {
        // 700 bytes doubling a text 40 times: refused at the 20th doubling.
        {"doubled 40 times", u"msg = \"ab\"\r\n" + Repeat(u"msg = msg & msg\r\n", 40) + u"MsgBox msg",
         u"msg", 21, 13},
        // Two variables doubling each other: the two together pass the limit first.
        {"a chain of two", u"a = \"ab\"\r\n" + Repeat(u"b = a & a\r\na = b & b\r\n", 20) + u"MsgBox a",
         u"b", 20, 1},
        // Copied inside the call itself.
        {"in the call", u"s = \"" + mib + u"\"\r\nMsgBox s & s, , s", u"s", 2, 12},
    };
    for (const auto& c : cases) {
        const codegen::CallReadResult result = ReadMsgboxCall(c.text);
        const auto* error = std::get_if<NotUnderstood>(&result);
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(*error, (NotUnderstood{c.variable + tooLong(c.text), c.line, c.column})) << c.name;
    }
    // Up to the limit a text is read whole, and a long text may be used once.
    CallReading whole = Expected(ReadRow{.prompt = u""});
    whole.setting.MsgPrompt = Repeat(u"ab", std::size_t{1} << 19);
    ExpectReads(u"msg = \"ab\"\r\n" + Repeat(u"msg = msg & msg\r\n", 19) + u"MsgBox msg", whole);
    // Copies share the long text: each reads whole.
    CallReading once = Expected(ReadRow{.prompt = u""});
    once.setting.MsgPrompt = mib;
    ExpectReads(copies + u"MsgBox a", once);
    ExpectReads(copies + u"MsgBox b7", once);
}

// A long text copied from variable to variable is shared, not copied: read
// whole however often. Copies into new texts (`a = s & "x"`) do copy; beyond
// sixteen times the limit the code is refused where it copies.
TEST(HostileCall, CopiesOfALongText) {
    const std::u16string doubled = u"s = \"ab\"\r\n" + Repeat(u"s = s & s\r\n", 19);
    CallReading copied = Expected(ReadRow{.prompt = u""});
    copied.setting.MsgPrompt = Repeat(u"ab", std::size_t{1} << 19);
    ExpectReads(doubled + Repeat(u"a = s\r\nb = a\r\n", 100000) + u"MsgBox b", copied);

    const std::u16string quarter = u"s = \"ab\"\r\n" + Repeat(u"s = s & s\r\n", 17);
    const codegen::CallReadResult result =
        ReadMsgboxCall(quarter + Repeat(u"a = s & \"x\"\r\n", 100) + u"MsgBox a");
    const auto* error = std::get_if<NotUnderstood>(&result);
    ASSERT_NE(error, nullptr);
    // 64 copies of 262,144 characters fill the budget; from the 65th on each
    // copy is refused, and the call is refused where `a` was last assigned.
    EXPECT_EQ(*error,
              (NotUnderstood{u"s (the code copies its texts too often to read)", 19 + 99, 5}));
}

// Other code before the call is read once: a line and column are counted only
// for what is finally refused.
TEST(HostileCall, ManyLinesOfOtherCode) {
    const std::u16string code = Repeat(u"x = Foo(1)\r\n", 200000);
    ExpectReads(code + u"MsgBox \"a\"", Expected(ReadRow{.prompt = u"a"}));
    const codegen::CallReadResult result = ReadMsgboxCall(code + u"MsgBox x");
    EXPECT_EQ(std::get<NotUnderstood>(result), (NotUnderstood{u"x", 200001, 8}));
}

TEST(HostileCall, TenThousandNestedParentheses) {
    const std::size_t depth = 10000;
    const std::u16string open = Repeat(u"(", depth);
    const std::u16string close = Repeat(u")", depth);
    ExpectReads(u"x = MsgBox(" + open + u"\"a\"" + close + u", " + open + u"vbYesNo" + close + u")",
                Expected(ReadRow{.prompt = u"a", .buttons = u"vbYesNo"}));
    ExpectReads(u"MsgBox " + open + u"\"a\"" + close + u", , " + open + u"\"t\"" + close,
                Expected(ReadRow{.prompt = u"a", .title = u"t"}));
    // One closing parenthesis short.
    const codegen::CallReadResult shortOne =
        ReadMsgboxCall(u"MsgBox " + open + u"\"a\"" + close.substr(1));
    EXPECT_EQ(std::get<NotUnderstood>(shortOne),
              (NotUnderstood{u"the end of the text", 1, 7 + 2 * depth + 3}));
}

TEST(HostileCall, TwentyFiveContinuationLines) {
    std::u16string call = u"x = MsgBox( _\r\n\"part\"";
    for (int i = 0; i < 22; ++i) call += u" & _\r\n  \"" + std::u16string(1, u'a' + i) + u"\"";
    call += u", _\r\n vbYesNo, _\r\n \"t\" _\r\n)";
    ExpectReads(
        call, Expected(ReadRow{
                  .prompt = u"partabcdefghijklmnopqrstuv", .buttons = u"vbYesNo", .title = u"t"}));
    // The same with an unknown name on its last line.
    std::u16string bad = call;
    bad.replace(bad.find(u"vbYesNo"), 7, u"vbYesNoo");
    const codegen::CallReadResult result = ReadMsgboxCall(bad);
    EXPECT_EQ(std::get<NotUnderstood>(result), (NotUnderstood{u"vbYesNoo", 25, 2}));
}

}  // namespace
