#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <variant>

#include "TestText.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"

using codegen::CallReading;
using codegen::MsgboxSetting;
using codegen::NotUnderstood;
using codegen::ReadMsgboxCall;
using codegen_test::Repeat;
using codegen_test::Visible;

namespace {

// A call and the setting and fields it reads as; unnamed values are the defaults.
struct ReadRow {
    std::u16string_view text = u"";
    std::u16string_view prompt = u"";
    std::u16string_view buttons = u"vbOKOnly";
    std::u16string_view icon = u"";
    std::u16string_view defaultButton = u"vbDefaultButton1";
    std::u16string_view modal = u"vbApplicationModal";
    std::u16string_view title = u"";
    std::u16string_view helpFile = u"";
    std::int32_t context = 0;
    std::u16string_view contextText = u"0";
    // The style flags: help button, set foreground, right-aligned, right-to-left.
    std::array<bool, 4> flags{};
};

void PrintTo(const ReadRow& r, std::ostream* os) { *os << Visible(r.text); }

CallReading Expected(const ReadRow& r) {
    CallReading e;
    codegen::InitMsgboxSetting(e.setting);
    e.setting.MsgButtons = r.buttons;
    e.setting.MsgIcon = r.icon;
    e.setting.MsgDefaultButton = r.defaultButton;
    e.setting.MsgModal = r.modal;
    e.setting.MsgPrompt = r.prompt;
    e.setting.MsgTitle = r.title;
    e.setting.MsgHelpFile = r.helpFile;
    e.setting.MsgHelpContext = r.context;
    e.helpContextText = r.contextText;
    for (std::size_t i = 0; i < codegen::kStyleFlags.size(); ++i)
        e.setting.*codegen::kStyleFlags[i].member = r.flags[i] ? codegen::kTrue : codegen::kFalse;
    return e;
}

std::string Describe(const codegen::CallReadResult& result) {
    if (const auto* error = std::get_if<NotUnderstood>(&result))
        return "not understood: " + Visible(codegen::NotUnderstoodText(*error));
    const CallReading& r = std::get<CallReading>(result);
    const MsgboxSetting& s = r.setting;
    return "[" + Visible(s.MsgButtons) + "|" + Visible(s.MsgIcon) + "|" +
           Visible(s.MsgDefaultButton) + "|" + Visible(s.MsgModal) + "|" + Visible(s.MsgPrompt) +
           "|" + Visible(s.MsgTitle) + "|" + Visible(s.MsgHelpFile) + "|" +
           std::to_string(s.MsgHelpContext) + "|" + Visible(r.helpContextText) + "]";
}

void ExpectReads(std::u16string_view text, const CallReading& expected) {
    const codegen::CallReadResult result = ReadMsgboxCall(text);
    const auto* reading = std::get_if<CallReading>(&result);
    ASSERT_NE(reading, nullptr) << Describe(result) << "\nfrom: " << Visible(text);
    EXPECT_EQ(*reading, expected) << Describe(result) << "\nfrom: " << Visible(text);
}

class ReadsCall : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadsCall, AsTheWindowWouldShowIt) { ExpectReads(GetParam().text, Expected(GetParam())); }

// LibreOffice Basic's own names, in either letter case, mixed with VB's, and
// its answer names around the call.
INSTANTIATE_TEST_SUITE_P(
    LibreOffice, ReadsCall,
    ::testing::Values(
        ReadRow{.text = u"MsgBox \"Disk full\", MB_RETRYCANCEL + MB_ICONSTOP, \"Backup\"",
                .prompt = u"Disk full",
                .buttons = u"vbRetryCancel",
                .icon = u"vbCritical",
                .title = u"Backup"},
        ReadRow{.text = u"If MsgBox(\"Save?\", mb_yesno Or Mb_IconQuestion Or MB_DEFBUTTON2 Or "
                        u"MB_SYSTEMMODAL) = IDYES Then",
                .prompt = u"Save?",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion",
                .defaultButton = u"vbDefaultButton2",
                .modal = u"vbSystemModal"},
        ReadRow{.text = u"Select Case MsgBox(\"Go on?\", MB_OKCANCEL + MB_ICONINFORMATION + "
                        u"MB_DEFBUTTON1 + MB_APPLMODAL, \"\")\r\n    Case IDOK\r\n\r\n"
                        u"    Case IDCANCEL\r\n\r\nEnd Select",
                .prompt = u"Go on?",
                .buttons = u"vbOKCancel",
                .icon = u"vbInformation"},
        ReadRow{.text = u"MsgBox \"a\", MB_ABORTRETRYIGNORE + vbExclamation + MB_DEFBUTTON3",
                .prompt = u"a",
                .buttons = u"vbAbortRetryIgnore",
                .icon = u"vbExclamation",
                .defaultButton = u"vbDefaultButton3"},
        ReadRow{.text = u"MsgBox \"a\", 1 + MB_ICONEXCLAMATION",
                .prompt = u"a",
                .buttons = u"vbOKCancel",
                .icon = u"vbExclamation"}));

// Calls as they are found in real code.
INSTANTIATE_TEST_SUITE_P(
    RealWorld, ReadsCall,
    ::testing::Values(
        ReadRow{.text = u"MsgBox \"Disk full\", vbRetryCancel + vbCritical, \"Backup\"",
                .prompt = u"Disk full",
                .buttons = u"vbRetryCancel",
                .icon = u"vbCritical",
                .title = u"Backup"},
        ReadRow{.text = u"answer = MsgBox(\"Save changes?\", vbYesNo + vbQuestion, \"Confirm\")",
                .prompt = u"Save changes?",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion",
                .title = u"Confirm"},
        ReadRow{.text = u"If MsgBox(\"Delete the file?\", vbYesNo Or vbExclamation Or "
                        u"vbDefaultButton2) = vbYes Then Kill f",
                .prompt = u"Delete the file?",
                .buttons = u"vbYesNo",
                .icon = u"vbExclamation",
                .defaultButton = u"vbDefaultButton2"},
        ReadRow{.text = u"    Select Case MsgBox(\"Copy failed.\", vbAbortRetryIgnore)",
                .prompt = u"Copy failed.",
                .buttons = u"vbAbortRetryIgnore"},
        ReadRow{.text = u"Call MsgBox(\"Done\", vbInformation, \"Finished\")",
                .prompt = u"Done",
                .icon = u"vbInformation",
                .title = u"Finished"},
        ReadRow{.text = u"VBA.MsgBox \"a\"", .prompt = u"a"},
        ReadRow{.text = u"Interaction.MsgBox \"a\"", .prompt = u"a"},
        ReadRow{.text = u"x = VBA.Interaction.MsgBox(\"a\", 1)",
                .prompt = u"a",
                .buttons = u"vbOKCancel"},
        ReadRow{.text = u"msgbox \"Line one\" & vbCrLf & \"Line two\"",
                .prompt = u"Line one\r\nLine two"},
        ReadRow{.text = u"MSGBOX \"a\" & Chr(13) & Chr(10) & \"b\" & chr(13) & \"c\" & Chr$(10) "
                        u"& \"d\" & vbCr & vbLf & vbLf & vbNewLine",
                .prompt = u"a\r\nb\r\nc\r\nd\r\n\r\n\r\n"},
        ReadRow{.text = u"MsgBox \"He said \" & Chr(34) & \"hi\" & Chr(34) & \" \"\"twice\"\"\"",
                .prompt = u"He said \"hi\" \"twice\""},
        ReadRow{.text = u"MsgBox \"caf\" & Chr(&H263A) & Chr(&HD83D) & Chr$(56832)",
                .prompt = u"caf\u263A\U0001F600"},
        ReadRow{.text = u"MsgBox \"Tab\" & vbTab & ChrW(&H263A) & ChrW$(233) & Chr(&H41) & "
                        u"ChrW(&HD83D) + ChrW(56832)",
                .prompt = u"Tab\t\u263A\u00E9A\U0001F600"},
        ReadRow{.text = u"MsgBox \"a\", , \"t\"", .prompt = u"a", .title = u"t"},
        ReadRow{.text = u"MsgBox Prompt:=\"a\", Title:=\"t\", Buttons:=vbOKCancel",
                .prompt = u"a",
                .buttons = u"vbOKCancel",
                .title = u"t"},
        ReadRow{.text = u"MsgBox \"a\", Buttons:=vbYesNo", .prompt = u"a", .buttons = u"vbYesNo"},
        ReadRow{.text = u"MsgBox title:=\"t\", PROMPT:=\"a\"", .prompt = u"a", .title = u"t"},
        ReadRow{.text = u"MsgBox \"a\", 4 + 32 + 256 + 4096",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion",
                .defaultButton = u"vbDefaultButton2",
                .modal = u"vbSystemModal"},
        ReadRow{.text = u"MsgBox \"a\", &H24",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion"},
        ReadRow{.text = u"MsgBox \"a\", &o44",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion"},
        ReadRow{.text = u"MsgBox \"a\", &H1000& Or 16%",
                .prompt = u"a",
                .icon = u"vbCritical",
                .modal = u"vbSystemModal"},
        ReadRow{.text = u"MsgBox \"a\", vbyesno+VBQUESTION",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .icon = u"vbQuestion"},
        ReadRow{.text = u"MsgBox \"a\", (vbOKCancel + (vbCritical))",
                .prompt = u"a",
                .buttons = u"vbOKCancel",
                .icon = u"vbCritical"},
        ReadRow{.text = u"MsgBox \"a\", 0 + vbOKOnly + vbDefaultButton1 + vbApplicationModal",
                .prompt = u"a"},
        ReadRow{.text = u"MsgBox \"a\", vbOKOnly + vbDefaultButton3",
                .prompt = u"a",
                .defaultButton = u"vbDefaultButton3"},
        ReadRow{.text = u"MsgBox(\"a\", vbSystemModal Or vbCritical)",
                .prompt = u"a",
                .icon = u"vbCritical",
                .modal = u"vbSystemModal"},
        ReadRow{.text = u"MsgBox \"Note\", vbInformation, \"Info\", \"c:\\help\\demo.hlp\", 12",
                .prompt = u"Note",
                .icon = u"vbInformation",
                .title = u"Info",
                .helpFile = u"c:\\help\\demo.hlp",
                .context = 12,
                .contextText = u"12"},
        ReadRow{.text = u"MsgBox \"a\", HelpFile:=\"h.hlp\", Context:=&H7FFF, Title:=vbNullString",
                .prompt = u"a",
                .helpFile = u"h.hlp",
                .context = 32767,
                .contextText = u"32767"},
        // A help file without its context is read with context 0, as the window shows it.
        ReadRow{.text = u"MsgBox \"a\", , , \"h.hlp\"", .prompt = u"a", .helpFile = u"h.hlp"},
        ReadRow{
            .text = u"MsgBox \"a\", , , , 7", .prompt = u"a", .context = 7, .contextText = u"7"},
        ReadRow{.text = u"MsgBox \"a\", , , \"\", (0)", .prompt = u"a"},
        ReadRow{.text = u"MsgBox \"Disk full\", _\r\n    vbRetryCancel + _\r\n    vbCritical, _\r\n"
                        u"    \"Backup\"",
                .prompt = u"Disk full",
                .buttons = u"vbRetryCancel",
                .icon = u"vbCritical",
                .title = u"Backup"},
        ReadRow{.text = u"x = MsgBox _\n( _\n\"a\" _  \n& _\r\"b\" _\r\n, _\n4 _\n)",
                .prompt = u"ab",
                .buttons = u"vbYesNo"},
        // The statement whose message stands in parentheses.
        ReadRow{.text = u"MsgBox (\"Hello\"), vbExclamation",
                .prompt = u"Hello",
                .icon = u"vbExclamation"},
        ReadRow{.text = u"MsgBox (\"Hello\")", .prompt = u"Hello"},
        ReadRow{.text = u"MsgBox (\"a\" & (\"b\" & \"c\")) & \"d\", vbOKCancel",
                .prompt = u"abcd",
                .buttons = u"vbOKCancel"},
        ReadRow{.text = u"MsgBox(\"Save?\", vbYesNo) = vbYes Then",
                .prompt = u"Save?",
                .buttons = u"vbYesNo"},
        ReadRow{.text = u"MsgBox \"a\" + \"b\" & (\"c\")", .prompt = u"abc"},
        // Code, strings and comments around the call.
        ReadRow{.text = u"Sub Main()\r\n    Dim s As String ' MsgBox \"not this\"\r\n"
                        u"    s = \"MsgBox \"\"nor this\"\"\"\r\n    Rem MsgBox \"nor this\"\r\n"
                        u"    MyMsgBox \"nor this\": MsgBoxEx \"nor this\"\r\n"
                        u"    MsgBox \"this\" ' and a comment\r\n    MsgBox \"not the second\"\r\n"
                        u"End Sub",
                .prompt = u"this"},
        ReadRow{.text = u"If saved Then MsgBox \"Saved\" Else MsgBox \"Failed\"",
                .prompt = u"Saved"},
        ReadRow{.text = u"MsgBox \"a\": End", .prompt = u"a"},
        ReadRow{.text = u"s = \"unclosed\r\nMsgBox \"a\"", .prompt = u"a"},
        // The style flags and the fourth default button, by name and by number.
        ReadRow{.text = u"MsgBox \"a\", vbYesNo + vbMsgBoxHelpButton + vbDefaultButton4 + "
                        u"vbMsgBoxSetForeground + vbMsgBoxRight + vbMsgBoxRtlReading",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .defaultButton = u"vbDefaultButton4",
                .flags = {true, true, true, true}},
        ReadRow{.text = u"MsgBox \"a\", &H94004 Or vbExclamation",
                .prompt = u"a",
                .buttons = u"vbYesNo",
                .icon = u"vbExclamation",
                .flags = {true, true, true, false}},
        ReadRow{.text = u"MsgBox \"a\", 1048576 + 768 + 4096",
                .prompt = u"a",
                .defaultButton = u"vbDefaultButton4",
                .modal = u"vbSystemModal",
                .flags = {false, false, false, true}},
        // String variables assigned before the call, as long copied texts are built up.
        ReadRow{
            .text = u"Dim msg, caption\r\nmsg = \"Hello\" & vbCrLf\r\ncaption = \"Greeting\"\r\n"
                    u"MsgBox msg & \"World\", vbInformation, Caption",
            .prompt = u"Hello\r\nWorld",
            .icon = u"vbInformation",
            .title = u"Greeting"},
        ReadRow{.text = u"s = \"a\"\r\ns = s & \"b\"\r\nS = s & s: s = s\r\nt = \"<\" & s\r\n"
                        u"x = MsgBox(t & \">\", 1)",
                .prompt = u"<abab>",
                .buttons = u"vbOKCancel"},
        ReadRow{.text = u"s = \"a\"\r\nanswer = MsgBox(s)", .prompt = u"a"},
        // Copy Code's own forms.
        ReadRow{.text = u"msgbox \"Hello\", 0,\"\"", .prompt = u"Hello"},
        ReadRow{.text = u"msgbox \"Hello\", , \"\"", .prompt = u"Hello"},
        ReadRow{.text = u"msgbox(\"Disk error\", vbOKCancel + vbCritical + vbDefaultButton2 + "
                        u"vbSystemModal,\"Error\", \"c:\\help\\demo.hlp\",12)",
                .prompt = u"Disk error",
                .buttons = u"vbOKCancel",
                .icon = u"vbCritical",
                .defaultButton = u"vbDefaultButton2",
                .modal = u"vbSystemModal",
                .title = u"Error",
                .helpFile = u"c:\\help\\demo.hlp",
                .context = 12,
                .contextText = u"12"},
        ReadRow{.text = u"msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"\"",
                .prompt = u"Line one\r\nLine two"},
        // Every line break of a title or help file is one CR LF too.
        ReadRow{.text = u"MsgBox \"a\", , \"t\" & vbLf & \"u\" & vbCr & vbCrLf",
                .prompt = u"a",
                .title = u"t\r\nu\r\n\r\n"}));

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

// ---- what Copy Code writes reads back as the same setting and fields ----

// Texts as the fields hold them: line breaks as CR LF, quotes, the expression's
// own punctuation and names, blanks, NUL, surrogates alone and in pairs.
std::u16string RandomFieldText(std::mt19937& rng) {
    static const std::u16string_view pieces[] = {u"\r\n",
                                                 u"\"",
                                                 u"a",
                                                 u"Z",
                                                 u" ",
                                                 u"&",
                                                 u",",
                                                 u"(",
                                                 u")",
                                                 u"\t",
                                                 u"_",
                                                 u" _\r\n",
                                                 u"'",
                                                 u"chr(13)",
                                                 u"vbCrLf",
                                                 u":",
                                                 u"MsgBox",
                                                 u"\u00E9",
                                                 u"\U0001F600",
                                                 u"\uFFFF",
                                                 u"\uFEFF",
                                                 std::u16string_view(u"\0", 1),
                                                 std::u16string_view(u"\xD800", 1),
                                                 std::u16string_view(u"\xDC00", 1)};
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::u16string out;
    for (std::size_t n = length(rng); n > 0; --n) out += pieces[pick(rng)];
    return out;
}

// A setting of the window's vocabulary with random texts, and what reading
// back its copied code gives.
struct RoundTripCase {
    MsgboxSetting setting;
    CallReading expected;
};

RoundTripCase RandomCase(std::mt19937& rng) {
    auto pickOf = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgButtons = codegen::kButtonNames[pickOf(codegen::kButtonNames.size())];
    s.MsgIcon = codegen::kIconNames[pickOf(codegen::kIconNames.size())];
    s.MsgDefaultButton = codegen::kDefaultButtonNames[pickOf(codegen::kDefaultButtonNames.size())];
    s.MsgModal = codegen::kModalNames[pickOf(codegen::kModalNames.size())];
    if (pickOf(8) == 0) s.MsgDefaultButton = codegen::kFourthDefaultButton;
    for (const codegen::StyleFlag& flag : codegen::kStyleFlags)
        s.*flag.member = pickOf(3) == 0 ? codegen::kTrue : codegen::kFalse;
    s.MsgPrompt = RandomFieldText(rng);
    s.MsgTitle = RandomFieldText(rng);
    if (pickOf(2) == 0) s.MsgHelpFile = RandomFieldText(rng);
    CallReading expected;
    if (!s.MsgHelpFile.empty()) {
        s.MsgHelpContext = static_cast<std::int32_t>(pickOf(32768));
        const std::string digits = std::to_string(s.MsgHelpContext);
        expected.helpContextText.assign(digits.begin(), digits.end());
    }
    expected.setting = s;
    return {s, expected};
}

// The setting in one of the three copy styles.
MsgboxSetting InCopyStyle(MsgboxSetting s, int style) {
    s.CopyNumber = style == 0 ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = style == 2 ? codegen::kTrue : codegen::kFalse;
    return s;
}

// The copy option that writes characters outside Windows-1252 as ChrW() (Chr in
// LibreOffice Basic), on every other round.
MsgboxSetting WithChrW(MsgboxSetting s, int round) {
    s.ChrWOutside = round % 2 == 0 ? codegen::kTrue : codegen::kFalse;
    return s;
}

// Texts too long for one line of the VB editors are copied over lines, or built
// up in variables first; they read back whole.
TEST(CallRoundTrip, LongTextsReadBackWhole) {
    for (std::size_t length : {std::size_t{2000}, std::size_t{30000}, std::size_t{100000}}) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        s.MsgButtons = u"vbYesNo";
        s.MsgPrompt = Repeat(u"Say \"yes\"\r\n", length / 11);
        s.MsgTitle = Repeat(u"t", length / 2);
        s.MsgHelpFile = u"c:\\h.hlp";
        s.MsgHelpContext = 5;
        CallReading expected;
        expected.setting = s;
        expected.helpContextText = u"5";
        for (int style = 0; style < 3; ++style) {
            MsgboxSetting copied = s;
            copied.CopyNumber = style == 0 ? codegen::kTrue : codegen::kFalse;
            copied.OmitDefault = style == 2 ? codegen::kTrue : codegen::kFalse;
            ExpectReads(codegen::MsgboxDeclaration(copied).value(), expected);
        }
    }
}

TEST(CallRoundTrip, CopyCodeInEveryCopyStyleReadsBackTheSame) {
    std::mt19937 rng(20261220);
    for (int round = 0; round < 3000; ++round) {
        const RoundTripCase c = RandomCase(rng);
        for (int style = 0; style < 3; ++style) {
            const std::u16string code =
                codegen::MsgboxDeclaration(WithChrW(InCopyStyle(c.setting, style), round)).value();
            ExpectReads(code, c.expected);
            if (HasFailure()) return;
        }
    }
}

// Code copied for LibreOffice Basic, the skeletons too, reads back as the box
// without what LibreOffice cannot take.
TEST(CallRoundTrip, CodeForLibreOfficeReadsBackWithoutWhatItLeftOut) {
    std::mt19937 rng(15);
    const std::optional<codegen::AnswerForm> forms[] = {std::nullopt, codegen::AnswerForm::IfThen,
                                                        codegen::AnswerForm::SelectCase};
    for (int round = 0; round < 1000; ++round) {
        RoundTripCase c = RandomCase(rng);
        c.expected.setting.MsgHelpFile.clear();
        c.expected.setting.MsgHelpContext = 0;
        c.expected.helpContextText = u"0";
        // Nor the style flags, nor a fourth default button.
        for (const codegen::StyleFlag& flag : codegen::kStyleFlags)
            c.expected.setting.*flag.member = codegen::kFalse;
        if (c.expected.setting.MsgDefaultButton == codegen::kFourthDefaultButton)
            c.expected.setting.MsgDefaultButton = codegen::kDefaultButtonNames[0];
        for (int style = 0; style < 3; ++style) {
            for (const std::optional<codegen::AnswerForm>& form : forms) {
                const std::u16string code =
                    codegen::CodeToCopy(WithChrW(InCopyStyle(c.setting, style), round),
                                        codegen::TargetLanguage::LibreOfficeBasic, form)
                        .value()
                        .text;
                ExpectReads(code, c.expected);
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
