/*
 * Checks, from tables of sample code, that a MsgBox call found in Basic source is read as the
 * setting a user would expect. A row pairs a piece of code with the fields it should give;
 * Expected turns the row into a full reading, and ExpectReads runs the reader on the text and
 * compares the two. The tables cover LibreOffice's constant names, code left out by #If or by
 * continued comments, and calls in the many shapes real code gives them. Where a text holds
 * several calls, the row names the one that should win: the first that is neither left out,
 * commented nor inside a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "CallReaderCases.h"
#include "TestText.h"
#include "codegen/CallReader.h"

// The reading checks, and CallReading, NotUnderstood and ReadMsgboxCall.
using namespace codegen_test;

namespace {

// Holds no state of its own: it only ties the test body to the tables, so a new case is a new row
// and needs no new code. A row's fields are named in the order ReadRow declares them, as
// designated initializers require. They are views, not copies, so the text must outlive the test
// run, as string literals do; a view made from a plain literal also stops at its first NUL. When a
// row fails, GoogleTest prints it through the PrintTo beside ReadRow, which shows the call's text.
class ReadsCall : public ::testing::TestWithParam<ReadRow> {};

// A field the row leaves out is still checked, against its default: `MsgBox "a"` must give
// vbOKOnly, no icon, an empty title and context text "0". Expected values are in the window's own
// vocabulary, whatever the call wrote, so mb_yesno and 4 both expect vbYesNo, and &H7FFF expects
// the context 32767 with the text "32767". Combined numbers are split into their parts: 4 + 32 +
// 256 + 4096 gives vbYesNo, vbQuestion, vbDefaultButton2 and vbSystemModal. If the reader refuses
// the call, ExpectReads stops before comparing and reports what was not understood.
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

// Code the compiler leaves out (#If with the constants of #Const), and
// comments continued onto their next line, are passed over as VB passes them.
INSTANTIATE_TEST_SUITE_P(
    LeftOut, ReadsCall,
    ::testing::Values(
        ReadRow{.text = u"#Const DEBUG = 0\r\n#If DEBUG Then\r\n    MsgBox \"debug\"\r\n#Else\r\n"
                        u"    MsgBox \"release\"\r\n#End If\r\n",
                .prompt = u"release"},
        ReadRow{.text = u"#Const Level = 2\n#If Level = 1 Then\nMsgBox \"one\"\n#ElseIf Level > 1 And "
                        u"Not (Level >= 3) Then\nMsgBox \"two\", vbYesNo\n#Else\nMsgBox \"more\"\n#End If",
                .prompt = u"two",
                .buttons = u"vbYesNo"},
        ReadRow{.text = u"#If 0 Then\n  #If 1 Then\n    MsgBox \"inner\"\n  #Else\n    MsgBox \"x\"\n"
                        u"  #End If\n#ElseIf -1 Then\n  MsgBox \"taken\"\n#End If",
                .prompt = u"taken"},
        // A branch taken: the later ones are left out, whatever they test.
        ReadRow{.text = u"#Const A = 1\n#If A Then\n#ElseIf Mac Then\nMsgBox \"a\"\n#End If\nMsgBox \"b\"",
                .prompt = u"b"},
        // Code that may not be compiled, before the call: passed over as read.
        ReadRow{.text = u"#If Win64 Then\r\n  Private Declare PtrSafe Sub Sleep Lib \"kernel32\" (ByVal n "
                        u"As LongPtr)\r\n#End If\r\nMsgBox \"after\"",
                .prompt = u"after"},
        ReadRow{.text = u"s = \"kept\"\r\n#If False Then\r\ns = \"left out\"\r\n#End If\r\nMsgBox s",
                .prompt = u"kept"},
        ReadRow{.text = u"' see below _\r\n  MsgBox \"in the comment\"\r\nMsgBox \"code\"",
                .prompt = u"code"},
        ReadRow{.text = u"Rem one _\n two _\n MsgBox \"in the comment\"\nMsgBox \"code\" ' a_",
                .prompt = u"code"},
        // An underscore without a blank before it continues nothing.
        ReadRow{.text = u"' file_\r\nMsgBox \"code\"", .prompt = u"code"}));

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

}  // namespace
