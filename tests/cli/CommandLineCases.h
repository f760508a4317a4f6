/*
 * Checks the command line's behaviour by running the program and comparing its exit status and
 * both output streams byte for byte. Most cases are rows of data that CommandLine hands to
 * ExpectRun one at a time; the plain tests near the end build their arguments or input in code and
 * mostly finish in the same check. Escaped and PrintTo serve the labels googletest shows for a
 * row. cli_test::ProgramRun and cli_test::RunProgram must be declared above the include, because
 * the using-declarations name them at once. Several functions here are ordinary non-inline
 * definitions, so a second source file of the same program including them would define them twice.
 */
#pragma once

// The command line's cases, each its arguments, the bytes on standard input,
// and the exit status and the exact bytes on standard output and standard
// error. The Linux program's tests and the Windows program's (under Wine)
// both run them, each through its own cli_test::RunProgram, which the
// including file declares first: the two programs answer alike, byte for byte.
//
// Include it once per test program.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/MsgboxSetting.h"

namespace cli_cases {

using cli_test::ProgramRun;
using cli_test::RunProgram;

// An aggregate filled by position: the rows below give arguments, input, status, out and err in
// this order without naming them. Moving a field, or adding one anywhere but at the end, changes
// the meaning of every row or stops it compiling.
struct CliRow {
    // The arguments alone, without the program's own name. The order counts, since a command such
    // as --code has to come before its options.
    std::vector<std::string> arguments;
    // Raw bytes, not text in a fixed encoding: rows put byte-order marks, UTF-16 and NUL bytes
    // here. Empty for the runs that read nothing, and also for the one that checks --read on an
    // empty text.
    std::string input;
    // The rows use 0 for done, 1 for a call that could not be read and 2 for a bad option or
    // value, as the usage text says.
    int status;
    // Compared whole, so the final line feed and each CR LF inside a multi-line answer have to be
    // written out. Empty where the run fails.
    std::string out;
    // Not always empty when the status is 0: with --language libreoffice the program succeeds and
    // still names here what it left out.
    std::string err;
};

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the NUL the compiler puts after the literal, hence N - 1: "a\0b" has N = 4 and
    // gives 3 bytes. Passing the length is what keeps inner NULs, since a std::string made from
    // the bare pointer would end at the first one and cut UTF-16 input down to a character or
    // less.
    return std::string(text, N - 1);
}

// `text` on one line: control characters and bytes outside ASCII escaped.
std::string Escaped(std::string_view text) {
    // Meant for reading only: a backslash in the text passes through unchanged, so the result
    // cannot be turned back into the original bytes with certainty.
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE9 is a negative number. It would count as below
        // 0x20 and its shift would give a negative index into kHex, so the tests and the digits
        // use the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Two upper-case digits, high half first: for 0xE9, byte >> 4 is 14, which picks 'E',
            // and byte & 15 is 9, which picks '9', giving \xE9. Each byte of a UTF-8 character is
            // escaped by itself, so é shows as \xC3\xA9.
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The arguments, then what standard input gives (rows that differ only there).
void PrintTo(const CliRow& r, std::ostream* os) {
    // googletest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
    // CliRow; without it a row would be printed as a dump of its bytes. The brackets keep argument
    // borders visible: {"--code", ""} prints as [--code][].
    for (const std::string& a : r.arguments) *os << '[' << Escaped(a) << ']';
    // The cut to 60 bytes comes before escaping, so the label may run to 240 characters when each
    // byte becomes four. substr accepts a shorter input and returns all of it.
    if (!r.input.empty()) *os << " < " << Escaped(r.input.substr(0, 60));
}

// Runs the program once and checks all three results with EXPECT, which does not stop at a
// failure: when the status is wrong, the message on standard error is still reported and usually
// tells why. A failure is reported at these lines, not at the caller's, so callers that loop
// should add a trace of their own.
void ExpectRun(const CliRow& r) {
    const ProgramRun run = RunProgram(r.arguments, r.input);
    EXPECT_EQ(run.status, r.status);
    EXPECT_EQ(run.out, r.out);
    EXPECT_EQ(run.err, r.err);
}

// No fixture state: each row is a separate test with its own run of the program, so rows may run
// in any order or alone.
class CommandLine : public ::testing::TestWithParam<CliRow> {};

// Runs once for each row of every suite instantiated below. No name generator is given, so
// googletest names a test by its suite prefix and the row's index, as in
// Code/CommandLine.PrintsExactly/0; a row put in the middle renumbers those after it.
TEST_P(CommandLine, PrintsExactly) { ExpectRun(GetParam()); }

// The style number is a sum: yesno 4 + question 32 = 36; okcancel 1 + critical 16 + second default
// 256 + system modal 4096 = 4369; yesno 4 + Help button 16384 + right 524288 + fourth default 768
// = 541444. Given twice, --icon takes its last value, so information then none leaves only the 512
// of --default 3. A box with only OK is written as a statement without brackets and ignores
// --answer select, for it has one possible answer. Both LF and CR LF in a text become a single
// chr(13).
INSTANTIATE_TEST_SUITE_P(
    Code, CommandLine,
    ::testing::Values(
        CliRow{{"--code", "Hello"}, "", 0, "msgbox \"Hello\", 0,\"\"\n", ""},
        CliRow{{"--code", "--title", "Confirm", "--buttons", "yesno", "--icon", "question",
                "Save changes?"},
               "",
               0,
               "msgbox(\"Save changes?\", 36,\"Confirm\")\n",
               ""},
        CliRow{{"--code", "Save changes?", "--style", "constants", "--title=Confirm",
                "--buttons=yesno", "--icon=question"},
               "",
               0,
               "msgbox(\"Save changes?\", vbYesNo + vbQuestion + vbDefaultButton1 + "
               "vbApplicationModal, \"Confirm\")\n",
               ""},
        CliRow{{"--code", "--style", "omit-default", "--buttons", "yesno", "--icon", "question",
                "--title", "Confirm", "Save changes?"},
               "",
               0,
               "msgbox(\"Save changes?\", vbYesNo+vbQuestion, \"Confirm\")\n",
               ""},
        CliRow{{"--code", "--buttons", "okcancel", "--icon", "critical", "--default", "2",
                "--system-modal", "--help-file", "c:\\help\\demo.hlp", "--help-context", "12",
                "--title", "Error", "Disk error"},
               "",
               0,
               "msgbox(\"Disk error\", 4369,\"Error\",\"c:\\help\\demo.hlp\",12)\n",
               ""},
        // The help file is not looked for; without a context it is 0, as the window makes it.
        CliRow{{"--code", "--help-file", "/nowhere/x.hlp", "--style", "omit-default", "Note"},
               "",
               0,
               "msgbox \"Note\", , \"\", \"/nowhere/x.hlp\",0\n",
               ""},
        CliRow{{"--code", "--default", "3", "--icon", "information", "--icon", "none", "Hello"},
               "",
               0,
               "msgbox \"Hello\", 512,\"\"\n",
               ""},
        CliRow{{"--code", "Line one\nLine two", "--title", "a\r\nb"},
               "",
               0,
               "msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"a\" & chr(13) & \"b\"\n",
               ""},
        CliRow{{"--code",
                "Gr\xC3\xBC\xC3\x9F"
                "e \xF0\x9F\x98\x80 \"quoted\""},
               "",
               0,
               "msgbox \"Gr\xC3\xBC\xC3\x9F"
               "e \xF0\x9F\x98\x80 \"\"quoted\"\"\", 0,\"\"\n",
               ""},
        CliRow{
            {"--code", "--", "--not-an-option"}, "", 0, "msgbox \"--not-an-option\", 0,\"\"\n", ""},
        CliRow{{"--code", ""}, "", 0, "msgbox \"\", 0,\"\"\n", ""},
        // The answer's skeleton: lines joined by CR LF as copied, one line feed at the end.
        CliRow{{"--code", "--buttons", "yesno", "--icon", "question", "--title", "Confirm",
                "--answer", "if", "Save changes?"},
               "",
               0,
               "If msgbox(\"Save changes?\", 36,\"Confirm\") = vbYes Then\r\n\r\nElse\r\n\r\n"
               "End If\n",
               ""},
        CliRow{{"--code", "--buttons", "yesnocancel", "--answer", "select", "--style",
                "omit-default", "Save?"},
               "",
               0,
               "Select Case msgbox(\"Save?\", vbYesNoCancel, \"\")\r\n    Case vbYes\r\n\r\n"
               "    Case vbNo\r\n\r\n    Case vbCancel\r\n\r\nEnd Select\n",
               ""},
        CliRow{{"--code", "--answer", "select", "Done"}, "", 0, "msgbox \"Done\", 0,\"\"\n", ""},
        // The style items and the fourth default button, as the window's Extras menu sets them.
        CliRow{{"--code", "--buttons", "yesno", "--help-button", "--right", "--default", "4", "x"},
               "",
               0,
               "msgbox(\"x\", 541444,\"\")\n",
               ""},
        CliRow{{"--code", "--style", "constants", "--set-foreground", "--rtl-reading", "x"},
               "",
               0,
               "msgbox \"x\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + "
               "vbMsgBoxSetForeground + vbMsgBoxRtlReading, \"\"\n",
               ""},
        CliRow{{"--code", "--answer", "none", "--buttons", "retrycancel", "Retry?"},
               "",
               0,
               "msgbox(\"Retry?\", 5,\"\")\n",
               ""}));

INSTANTIATE_TEST_SUITE_P(
    Read, CommandLine,
    ::testing::Values(
        CliRow{{"--read"},
               "If MsgBox(\"Delete?\", vbYesNo Or vbExclamation) = vbYes Then\n    Kill f\n",
               0,
               "msgbox(\"Delete?\", 52,\"\")\n",
               ""},
        CliRow{
            {"--read", "--style", "constants", "--answer", "select"},
            "Sub Backup()\r\n    MsgBox \"Disk full\", _\r\n        vbRetryCancel + vbCritical, "
            "\"Backup\"\r\nEnd Sub\r\n",
            0,
            "Select Case msgbox(\"Disk full\", vbRetryCancel + vbCritical + vbDefaultButton1 + "
            "vbApplicationModal, \"Backup\")\r\n    Case vbRetry\r\n\r\n    Case vbCancel\r\n\r\n"
            "End Select\n",
            ""},
        CliRow{{"--read", "--answer=if", "--style=omit-default"},
               "x = VBA.MsgBox(Prompt:=\"a\" & vbCrLf & \"b\", Buttons:=&H24, Title:=\"t\")",
               0,
               "If msgbox(\"a\" & chr(13) & \"b\", vbYesNo+vbQuestion, \"t\") = vbYes Then\r\n\r\n"
               "Else\r\n\r\nEnd If\n",
               ""},
        // Byte-order marks: UTF-8, and UTF-16 in either order.
        CliRow{
            {"--read"}, "\xEF\xBB\xBFMsgBox \"\xC3\xA9\"", 0, "msgbox \"\xC3\xA9\", 0,\"\"\n", ""},
        CliRow{{"--read"},
               Bytes("\xFF\xFEM\0s\0g\0B\0o\0x\0 \0\"\0\xE9\0\"\0"),
               0,
               "msgbox \"\xC3\xA9\", 0,\"\"\n",
               ""},
        CliRow{{"--read"},
               Bytes("\xFE\xFF\0M\0s\0g\0B\0o\0x\0 \0\"\0\xE9\0\""),
               0,
               "msgbox \"\xC3\xA9\", 0,\"\"\n",
               ""},
        // What cannot be read: named on standard error, nothing on standard output.
        CliRow{{"--read"},
               "MsgBox strMessage\n",
               1,
               "",
               "Not understood at line 1, column 8: strMessage\n"},
        CliRow{{"--read", "--style", "constants"},
               "Dim x\r\nx = MsgBox(\"a\", _\r\n    vbYesNo + vbOKCancel)",
               1,
               "",
               "Not understood at line 3, column 15: vbOKCancel (a second button set)\n"},
        CliRow{{"--read"},
               "",
               1,
               "",
               "Not understood at line 1, column 1: no MsgBox or InputBox call in the text\n"},
        // What the compiler leaves out is not read.
        CliRow{{"--read"},
               "#Const DEBUG = 0\r\n#If DEBUG Then\r\n  MsgBox \"debug\"\r\n#Else\r\n  MsgBox "
               "\"release\"\r\n#End If\r\n' a comment _\r\n  MsgBox \"continued\"\r\n",
               0,
               "msgbox \"release\", 0,\"\"\n",
               ""},
        CliRow{{"--read"},
               "MsgBox \"a\", 0, \"t\", , 5",
               1,
               "",
               "Not understood at line 1, column 23: 5 (a help context without a help file)\n"},
        CliRow{{"--read"},
               "MsgBox \"abc",
               1,
               "",
               "Not understood at line 1, column 8: \"abc (a string with no closing quote)\n"}));

// --language libreoffice: LibreOffice Basic's names, and what it cannot take
// left out and named on standard error, as the window says it in a box.
INSTANTIATE_TEST_SUITE_P(
    Language, CommandLine,
    ::testing::Values(
        CliRow{{"--code", "--language", "libreoffice", "--style", "constants", "--buttons", "yesno",
                "--icon", "question", "--title", "Confirm", "Save changes?"},
               "",
               0,
               "msgbox(\"Save changes?\", MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON1 + "
               "MB_APPLMODAL, \"Confirm\")\n",
               ""},
        CliRow{{"--code", "--language=vb", "--style", "omit-default", "--buttons", "yesno", "x"},
               "",
               0,
               "msgbox(\"x\", vbYesNo, \"\")\n",
               ""},
        CliRow{{"--code", "--language", "libreoffice", "--buttons", "okcancel", "--icon",
                "critical", "--default", "2", "--system-modal", "--help-file", "c:\\help\\demo.hlp",
                "--help-context", "12", "--title", "Error", "--answer", "select", "Disk error"},
               "",
               0,
               "Select Case msgbox(\"Disk error\", 4369,\"Error\")\r\n    Case IDOK\r\n\r\n"
               "    Case IDCANCEL\r\n\r\nEnd Select\n",
               "LibreOffice Basic cannot take everything this box has. The copied code leaves "
               "out:\n- the help file and help context (LibreOffice shows no help for a message "
               "box)\n"},
        CliRow{{"--read", "--language", "libreoffice", "--style", "omit-default", "--answer", "if"},
               "answer = MsgBox(\"Save?\", vbYesNo + vbQuestion, \"Confirm\")",
               0,
               "If msgbox(\"Save?\", MB_YESNO+MB_ICONQUESTION, \"Confirm\") = IDYES Then\r\n\r\n"
               "Else\r\n\r\nEnd If\n",
               ""},
        // A call in LibreOffice's names read back for VB.
        CliRow{{"--read", "--style", "constants"},
               "If MsgBox(\"Go?\", MB_OKCANCEL + MB_DEFBUTTON2) = IDOK Then",
               0,
               "msgbox(\"Go?\", vbOKCancel + vbDefaultButton2 + vbApplicationModal, \"\")\n",
               ""},
        CliRow{{"--code", "--language", "basic", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --language: basic\n"}));

// --version and --help stand alone: a second argument is refused with status 2 even when it is a
// command itself. The version row holds the program's whole version line, so it has to change
// whenever that line does.
INSTANTIATE_TEST_SUITE_P(
    HelpAndVersion, CommandLine,
    ::testing::Values(
        CliRow{{"--version"}, "", 0, "VB Alertsmith 2.3.0.1\n", ""},
        CliRow{{"--version", "x"}, "", 2, "", "alertsmith: unexpected argument: x\n"},
        CliRow{{"--help", "--code"}, "", 2, "", "alertsmith: unexpected argument: --code\n"}));

// A bad option or value: one line naming it, status 2, nothing on standard output.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLine,
    ::testing::Values(
        CliRow{{"--code"}, "", 2, "", "alertsmith: --code needs a MESSAGE\n"},
        CliRow{{"--code", "a", "b"}, "", 2, "", "alertsmith: one MESSAGE only: b\n"},
        CliRow{
            {"--code", "--icon", "big", "x"}, "", 2, "", "alertsmith: bad value for --icon: big\n"},
        CliRow{{"--code", "--buttons", "OK", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --buttons: OK\n"},
        CliRow{{"--code", "--default", "5", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --default: 5\n"},
        CliRow{{"--code", "--style=numbers", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --style: numbers\n"},
        CliRow{{"--code", "--answer", "case", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --answer: case\n"},
        CliRow{{"--code", "--help-file", "h.hlp", "--help-context", "32768", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --help-context: 32768\n"},
        CliRow{{"--code", "--help-file", "h.hlp", "--help-context", "-1", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --help-context: -1\n"},
        // Leading zeros count for nothing, however many; the value still counts.
        CliRow{{"--code", "--help-file", "h.hlp", "--help-context", "000001", "x"},
               "",
               0,
               "msgbox \"x\", 0,\"\",\"h.hlp\",1\n",
               ""},
        CliRow{{"--code", "--help-file", "h.hlp", "--help-context", "0000000000032768", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --help-context: 0000000000032768\n"},
        CliRow{{"--code", "--help-file", "h.hlp", "--help-context", "99999999999999999999", "x"},
               "",
               2,
               "",
               "alertsmith: bad value for --help-context: 99999999999999999999\n"},
        // The window's own options before a command: refused, not run as the window.
        CliRow{{"-platform", "offscreen", "--code", "x"},
               "",
               2,
               "",
               "alertsmith: -platform comes before --code: the command goes first\n"},
        CliRow{{"--style=number", "--read"},
               "MsgBox \"a\"",
               2,
               "",
               "alertsmith: --style comes before --read: the command goes first\n"},
        CliRow{{"--code", "--help-context", "5", "x"},
               "",
               2,
               "",
               "alertsmith: --help-context needs --help-file\n"},
        CliRow{{"--code", "x", "--title"}, "", 2, "", "alertsmith: --title needs a value\n"},
        CliRow{{"--code", "--colour", "red", "x"},
               "",
               2,
               "",
               "alertsmith: unknown option: --colour\n"},
        CliRow{{"--code", "-t", "x"}, "", 2, "", "alertsmith: unknown option: -t\n"},
        CliRow{{"--code", "--system-modal=yes", "x"},
               "",
               2,
               "",
               "alertsmith: --system-modal takes no value\n"},
        CliRow{{"--code", "--help-button=1", "x"},
               "",
               2,
               "",
               "alertsmith: --help-button takes no value\n"},
        CliRow{{"--read", "--right"},
               "MsgBox \"a\"",
               2,
               "",
               "alertsmith: --right is for --code, not --read\n"},
        CliRow{{"--read", "--title", "t"},
               "MsgBox \"a\"",
               2,
               "",
               "alertsmith: --title is for --code, not --read\n"},
        CliRow{{"--read", "MsgBox \"a\""},
               "",
               2,
               "",
               "alertsmith: unexpected argument: MsgBox \"a\"\n"},
        CliRow{{"--cod", "x"}, "", 2, "", "alertsmith: unknown option: --cod\n"},
        CliRow{{"--bogus=1"}, "", 2, "", "alertsmith: unknown option: --bogus\n"}));

// --read of an InputBox call: the line --input-box prints for it, with the
// same statuses and errors as for a MsgBox call.
INSTANTIATE_TEST_SUITE_P(
    ReadInputBox, CommandLine,
    ::testing::Values(
        CliRow{{"--read"},
               "Dim strName\r\nstrName = InputBox(\"Your name?\", \"Greeting\", \"Bob\")\r\n",
               0,
               "strName = InputBox(\"Your name?\", \"Greeting\", \"Bob\")\n",
               ""},
        // In an expression the answer goes to the window's own variable.
        CliRow{{"--read", "--style", "constants"},
               "If VBA.InputBox(\"a\" & vbCrLf & _\n    \"b\", , , 100, -200) = \"\" Then",
               0,
               "strInput = InputBox(\"a\" & chr(13) & \"b\", , , 100, -200)\n",
               ""},
        CliRow{{"--read", "--language", "libreoffice"},
               "Let x = InputBox(Prompt:=\"p\", HelpFile:=\"c:\\h.hlp\", Context:=3, XPos:=5)",
               0,
               "x = InputBox(\"p\")\n",
               "LibreOffice Basic cannot take everything this box has. The copied code leaves "
               "out:\n- the help file and help context (LibreOffice's InputBox takes neither)\n"
               "- the box's position (LibreOffice's InputBox takes X and Y only together)\n"},
        CliRow{{"--read", "--answer", "if"},
               "s = InputBox(\"p\")",
               0,
               "s = InputBox(\"p\")\r\nIf StrPtr(s) = 0 Then\r\n    ' Cancel\r\n"
               "ElseIf s = \"\" Then\r\n    ' OK with nothing typed\r\nElse\r\n"
               "    ' the answer is in s\r\nEnd If\n",
               ""},
        CliRow{{"--read", "--answer", "select"},
               "s = InputBox(\"p\")",
               2,
               "",
               "alertsmith: --answer select is for a MsgBox call: an InputBox call's answer is "
               "tested with --answer if\n"},
        CliRow{{"--read"},
               "s = InputBox(\"a\", , , , , \"h.hlp\")",
               1,
               "",
               "Not understood at line 1, column 27: \"h.hlp\" (a help file without a help "
               "context)\n"},
        CliRow{{"--read"},
               "s = InputBox()\r\nMsgBox \"later\"",
               1,
               "",
               "Not understood at line 1, column 5: InputBox (a call without a prompt)\n"}));

// The InputBox line, with the same statuses and errors as --code.
INSTANTIATE_TEST_SUITE_P(
    InputBox, CommandLine,
    ::testing::Values(
        CliRow{{"--input-box", "--title", "Greeting", "--default", "Bob", "Your name?"},
               "",
               0,
               "strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")\n",
               ""},
        CliRow{{"--input-box", "--default=Bob", "Your name?"},
               "",
               0,
               "strInput = InputBox(\"Your name?\", , \"Bob\")\n",
               ""},
        CliRow{{"--input-box", ""}, "", 0, "strInput = InputBox(\"\")\n", ""},
        CliRow{{"--input-box", "--x", "1440", "--variable", "strName", "--style", "constants",
                "Say \"hi\"\nthen go"},
               "",
               0,
               "strName = InputBox(\"Say \"\"hi\"\"\" & chr(13) & \"then go\", , , 1440)\n",
               ""},
        CliRow{{"--input-box", "--y", "-720", "--help-file", "c:\\h\\a.hlp", "--help-context",
                "0", "p"},
               "",
               0,
               "strInput = InputBox(\"p\", , , , -720, \"c:\\h\\a.hlp\", 0)\n",
               ""},
        CliRow{{"--input-box", "--", "--not-an-option"},
               "",
               0,
               "strInput = InputBox(\"--not-an-option\")\n",
               ""},
        // LibreOffice's InputBox: what it cannot take left out and named.
        CliRow{{"--input-box", "--language", "libreoffice", "--x", "5", "--help-file", "a.hlp",
                "--help-context", "7", "--title", "T", "p"},
               "",
               0,
               "strInput = InputBox(\"p\", \"T\")\n",
               "LibreOffice Basic cannot take everything this box has. The copied code leaves "
               "out:\n- the help file and help context (LibreOffice's InputBox takes neither)\n"
               "- the box's position (LibreOffice's InputBox takes X and Y only together)\n"},
        CliRow{{"--input-box", "--language", "libreoffice", "--x", "5", "--y", "6", "p"},
               "",
               0,
               "strInput = InputBox(\"p\", , , 5, 6)\n",
               ""},
        CliRow{{"--input-box"}, "", 2, "", "alertsmith: --input-box needs a PROMPT\n"},
        CliRow{{"--input-box", "a", "b"}, "", 2, "", "alertsmith: one PROMPT only: b\n"},
        CliRow{{"--input-box", "--help-file", "a.hlp", "p"},
               "",
               2,
               "",
               "alertsmith: --help-file needs --help-context: InputBox takes the two together\n"},
        CliRow{{"--input-box", "--help-context", "3", "p"},
               "",
               2,
               "",
               "alertsmith: --help-context needs --help-file\n"},
        CliRow{{"--input-box", "--help-file", "a.hlp", "--help-context", "32768", "p"},
               "",
               2,
               "",
               "alertsmith: bad value for --help-context: 32768\n"},
        CliRow{{"--input-box", "--icon", "question", "p"},
               "",
               2,
               "",
               "alertsmith: --icon is for --code, not --input-box\n"},
        CliRow{{"--input-box", "--answer", "if", "p"},
               "",
               2,
               "",
               "alertsmith: --answer is for --code, not --input-box\n"},
        CliRow{{"--read", "--x", "5"}, "", 2, "", "alertsmith: --x is for --input-box, not --read\n"},
        CliRow{{"--code", "--variable", "v", "m"},
               "",
               2,
               "",
               "alertsmith: --variable is for --input-box, not --code\n"},
        CliRow{{"--input-box", "--x", "1.5", "p"}, "", 2, "", "alertsmith: bad value for --x: 1.5\n"},
        CliRow{{"--input-box", "--y", "", "p"}, "", 2, "", "alertsmith: bad value for --y: \n"},
        CliRow{{"--input-box", "--x", "2147483648", "p"},
               "",
               2,
               "",
               "alertsmith: bad value for --x: 2147483648\n"},
        CliRow{{"--input-box", "--variable", "Dim", "p"},
               "",
               2,
               "",
               "alertsmith: bad value for --variable: Dim\n"},
        CliRow{{"--input-box", "--variable", "a\nEnd Sub", "p"},
               "",
               2,
               "",
               "alertsmith: bad value for --variable: a\nEnd Sub\n"},
        CliRow{{"--input-box", "--default"}, "", 2, "", "alertsmith: --default needs a value\n"},
        CliRow{{"-platform", "offscreen", "--input-box", "x"},
               "",
               2,
               "",
               "alertsmith: -platform comes before --input-box: the command goes first\n"}));

// Looks for pieces of the usage one by one, so that a failure names the missing option, where the
// exact comparison in the next test would only show two long texts that differ.
TEST(CommandLineHelp, ListsEveryOption) {
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Compares the first line alone. If there were no line feed at all, find would return npos and
    // substr would give the whole output, which then fails the comparison instead of throwing.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "Usage: alertsmith                           start the window");
    // Fragments that each lie within one line of the usage, because a search cannot cross a
    // wrapped line or the padding between an option and its description. That is why an option and
    // its list of values are separate entries. --default appears twice, as TEXT for --input-box
    // and as N for --code.
    for (const char* option :
         {"--code [OPTION]... MESSAGE", "--input-box [OPTION]... PROMPT", "--x TWIPS",
          "--y TWIPS", "--variable NAME", "--default TEXT", "--read [--style STYLE] [--answer FORM]", "--help",
          "--version", "--title TEXT", "--icon ICON", "none (default), information, question",
          "--buttons SET", "ok (default), okcancel, abortretryignore, yesnocancel", "--default N",
          "--help-button, --set-foreground, --right, --rtl-reading", "--system-modal",
          "--help-file PATH", "--help-context N", "--style STYLE",
          "number (default), constants, omit-default", "--answer FORM",
          "none (default), if, select",
          "Exit status: 0 done, 1 a call that could not be read, "
          "2 a bad option or value."}) {
        // Tests presence only, not order or number of times. EXPECT lets the loop go on, so one
        // run lists all the missing fragments.
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

// The whole usage, as it has always read: the option table's lines wrapped where
// they were.
TEST(CommandLineHelp, ReadsExactly) {
    // Runs the program again instead of sharing the earlier test's result, so either test can be
    // run by itself.
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    // The adjacent literals join into one string, spaces and wraps included. Any change to an
    // option's text, its padding or the place where a line breaks has to be made here too, and a
    // new style item needs its place in this text as well as in the table the next test walks.
    EXPECT_EQ(run.out,
        "Usage: alertsmith                           start the window\n"
        "       alertsmith --code [OPTION]... MESSAGE\n"
        "       alertsmith --input-box [OPTION]... PROMPT\n"
        "       alertsmith --read [--style STYLE] [--answer FORM] [--language LANG] < FILE\n"
        "       alertsmith --edit [--style STYLE] [--language LANG] < FILE\n"
        "       alertsmith --help | --version\n"
        "\n"
        "--code prints the message box call that Copy Code copies for this box:\n"
        "  --title TEXT         the title (empty by default)\n"
        "  --icon ICON          none (default), information, question, exclamation,\n"
        "                       critical\n"
        "  --buttons SET        ok (default), okcancel, abortretryignore, yesnocancel,\n"
        "                       yesno, retrycancel\n"
        "  --default N          the default button: 1 (default), 2, 3 or 4\n"
        "  --system-modal       system modal instead of application modal\n"
        "  --help-button, --set-foreground, --right, --rtl-reading\n"
        "                       the style items: a Help button, the box brought to the\n"
        "                       front, right-aligned text, right-to-left reading\n"
        "  --help-file PATH     the help file (not looked for)\n"
        "  --help-context N     its context number, 0 to 32767 (0 by default)\n"
        "--read reads the first MsgBox or InputBox call from standard input and prints\n"
        "it as Copy Code writes it (an InputBox call as --input-box prints it, and\n"
        "with --answer if followed by the test of its answer); a call it cannot read\n"
        "is named on standard error.\n"
        "Both take:\n"
        "  --style STYLE        number (default), constants, omit-default\n"
        "  --answer FORM        none (default), if, select: the call inside the\n"
        "                       If ... Then or Select Case that handles its answer\n"
        "  --language LANG      vb (default: VB6, VBA, VBScript) or libreoffice\n"
        "                       (LibreOffice Basic: what it cannot take is left out\n"
        "                       and named on standard error)\n"
        "--edit opens the window of the first MsgBox or InputBox call in the text on\n"
        "standard input, set to that call (with --style and --language); Copy Code there\n"
        "writes the whole text back with the call replaced (status 0), the window closed\n"
        "without it writes the text back unchanged (status 3); an edit that cannot end\n"
        "so (a signal, the window or its display gone, a call the text's encoding cannot\n"
        "hold) writes it back unchanged with one line on standard error (status 1).\n"
        "--input-box prints the InputBox line that Copy Code copies for this input box,\n"
        "with --title, --help-file and --help-context as for --code (the file and the\n"
        "context together or neither), --style (which changes nothing: the line has no\n"
        "style) and --language, and:\n"
        "  --default TEXT       the answer field's text at first (empty by default)\n"
        "  --x TWIPS            the box's left edge in twips from the screen's left\n"
        "                       (by default centred)\n"
        "  --y TWIPS            its top edge in twips from the screen's top (by\n"
        "                       default a third of the way down)\n"
        "  --variable NAME      the variable that takes the answer (default strInput)\n"
        "\n"
        "A line break in MESSAGE, PROMPT or TITLE is a line break of that text. The\n"
        "lines printed are joined by CR LF, as copied, and end with one line feed.\n"
        "Exit status: 0 done, 1 a call that could not be read, 2 a bad option or value.\n");
}

// Each style item's switch: on --code it adds its value, and only there; the
// usage lists it with what it does.
TEST(CommandLineStyleItems, EachSwitchSetsItsItemOnCodeAlone) {
    // One run of --help serves all the items, since its output does not depend on them.
    const ProgramRun help = RunProgram({"--help"});
    std::string usage = help.out;  // its lines joined again where the words wrap
    // Descriptions start after 23 columns, so a wrapped line begins with a line feed and 23
    // spaces: 24 characters, which one space replaces. "the box brought to the" and "front" thus
    // become one phrase that a search can find. The two numbers belong together and follow the
    // usage's layout. Each pass removes one line feed, so the loop ends; lines with another indent
    // keep theirs.
    for (std::size_t at; (at = usage.find("\n" + std::string(23, ' '))) != std::string::npos;)
        usage.replace(at, 24, " ");
    // Walks the program's own table, so an item added there is tested without a new row here, and
    // fails until the usage mentions it too.
    for (const codegen::StyleItem& item : codegen::kStyleItems) {
        // The table's text already carries its leading dashes: it is passed as an argument just as
        // it stands.
        const std::string option(item.option);
        // The checks inside ExpectRun fail at the same lines whichever item is being tried; the
        // trace adds the option's name to each such message.
        SCOPED_TRACE(option);
        // With only the OK button and no icon the rest of the style is 0, so the number printed is
        // the item's value alone: 16384 for the Help button gives msgbox "x", 16384,"".
        ExpectRun({{"--code", option, "x"},
                   "",
                   0,
                   "msgbox \"x\", " + std::to_string(item.value) + ",\"\"\n",
                   ""});
        // The same item by name and beside another constant: yesno makes the call a bracketed one,
        // and omit-default leaves out vbDefaultButton1 and vbApplicationModal, so just the two
        // names remain. The name is copied through iterators, one character at a time, which suits
        // any character type as long as the names are plain ASCII.
        ExpectRun({{"--code", "--style", "omit-default", "--buttons", "yesno", option, "x"},
                   "",
                   0,
                   "msgbox(\"x\", vbYesNo+" +
                       std::string(item.name.begin(), item.name.end()) + ", \"\")\n",
                   ""});
        // A switch takes no value, not even one that would seem to mean "on". The message names
        // the option without its "=1".
        ExpectRun({{"--code", option + "=1", "x"}, "", 2, "", "alertsmith: " + option + " takes no value\n"});
        // Status 2 shows that the option is refused as an argument; a fault found in the text on
        // standard input would give 1. The call on standard input already holds its own style, so
        // --read has no use for these switches.
        ExpectRun({{"--read", option}, "MsgBox 1", 2, "",
                   "alertsmith: " + option + " is for --code, not --read\n"});
        // Both searches use the joined usage. The second prints it on failure, since a meaning can
        // be missing merely because it wraps at another indent than the one joined above.
        EXPECT_NE(usage.find(option), std::string::npos);
        EXPECT_NE(usage.find(item.meaning), std::string::npos) << usage;
    }
}

// Hostile input on standard input: a megabyte, NUL bytes, bytes that are not UTF-8.
TEST(CommandLineRead, HostileInput) {
    // Each 23-byte line names MsgBox twice, once in a string and once in a comment, and neither is
    // a call. The loop stops at the first size not below 1048576, which is 45591 lines or 1048593
    // bytes.
    std::string big;
    while (big.size() < (1u << 20)) big += "x = \"MsgBox\" ' MsgBox\r\n";
    // The only real call stands after all the decoys, so the reader has to go through the whole
    // megabyte without taking one of them for a call, and without refusing the text for its
    // length.
    ExpectRun({{"--read"}, big + "MsgBox \"a\", 1", 0, "msgbox(\"a\", 1,\"\")\n", ""});
    // Control characters no literal can hold, as chr() items.
    ExpectRun(
        {{"--read"}, Bytes("MsgBox \"a\0b\""), 0, "msgbox \"a\" & chr(0) & \"b\", 0,\"\"\n", ""});
    // The same characters written as Chr calls come out as the raw NUL did above, and a chr() item
    // at the end needs no empty string after it.
    ExpectRun({{"--read"},
               "MsgBox \"a\" & Chr(0) & \"b\" & Chr(7)",
               0,
               "msgbox \"a\" & chr(0) & \"b\" & chr(7), 0,\"\"\n",
               ""});
    // The escape is the last byte of the input, and Bytes drops only the NUL the compiler adds.
    // Inside quotes a NUL becomes chr(0); here it stands where an argument should, at column 13
    // after the comma and space, and is refused as a character with status 1.
    ExpectRun({{"--read"},
               Bytes("MsgBox \"a\", \0"),
               1,
               "",
               "Not understood at line 1, column 13: the character U+0000\n"});
    // Bytes that are not UTF-8 are a text in the ANSI code page (Windows-1252).
    ExpectRun({{"--read"}, "MsgBox \"\xFF\"", 0, "msgbox \"\xC3\xBF\", 0,\"\"\n", ""});
    // 0xE9 followed by a quote or an "s" is not valid UTF-8, so the whole text is taken as
    // Windows-1252, where 0xE9 is é. The output is UTF-8 whatever the input was, so that one byte
    // is expected as the two bytes C3 A9. The 4 is vbYesNo.
    ExpectRun({{"--read"},
               "Sub A()\r\n    MsgBox \"Caf\xe9\", vbYesNo, \"R\xe9sum\xe9\"\r\nEnd Sub\r\n",
               0,
               "msgbox(\"Caf\xC3\xA9\", 4,\"R\xC3\xA9sum\xC3\xA9\")\n",
               ""});
    // NUL bytes in no pattern of UTF-16: no text to read.
    ExpectRun({{"--read"},
               Bytes("MsgBox \"a\0\0b\""),
               1,
               "",
               "alertsmith: cannot read standard input: the text holds NUL bytes, but not as "
               "UTF-16 places them: it is no text\n"});
    // ChrW of a lone surrogate, which no encoding holds, stays an item.
    ExpectRun({{"--read"},
               "MsgBox ChrW(&HD800) & \"x\"",
               0,
               "msgbox ChrW(&HD800) & \"x\", 0,\"\"\n",
               ""});
    // 700 bytes that double a text forty times: refused where it grows too long.
    std::string doubling = "msg = \"ab\"\r\n";
    for (int i = 0; i < 40; ++i) doubling += "msg = msg & msg\r\n";
    // Column 13 is the second msg in "msg = msg & msg", the operand whose joining passes the
    // limit. The error names that line and not the MsgBox call that uses the variable.
    ExpectRun({{"--read"},
               doubling + "MsgBox msg",
               1,
               "",
               "Not understood at line 21, column 13: msg (the text grows past 1048576 "
               "characters)\n"});
    // Numbers past 32 bits, refused with the reason a smaller one of their kind gets.
    ExpectRun({{"--read"},
               "MsgBox \"a\", 4294967296",
               1,
               "",
               "Not understood at line 1, column 13: 4294967296 (a style the window cannot show)\n"});
    // This value and the 4294967296 above would look different if cut to 32 bits: the style would
    // turn into 0, a plain OK box, and the context into -1 as a signed number. The messages
    // therefore have to quote the number as written and be decided on its full value.
    ExpectRun({{"--read"},
               "MsgBox \"a\", , , \"h.hlp\", &H1FFFFFFFF",
               1,
               "",
               "Not understood at line 1, column 26: &H1FFFFFFFF (a help context outside 0 to "
               "32767)\n"});
    // UTF-16 without its byte-order mark, either way round.
    std::string little, big16;
    // The text is pure ASCII, so each character becomes one pair of bytes with a NUL in it: after
    // the character in little, before it in big16. Where the NULs fall is the only sign of the
    // byte order.
    for (const char c : std::string("x = 1\r\nMsgBox \"a\", vbYesNo")) {
        // The braces matter: they choose the initializer-list constructor and give two bytes. With
        // parentheses, std::string(c, '\0') would mean a count and a character, that is, as many
        // NULs as the code of c.
        little += std::string{c, '\0'};
        big16 += std::string{'\0', c};
    }
    // The 4 is vbYesNo, and the assignment on the first line of the text is passed over, so the
    // input was decoded across its line break and not just at its start.
    ExpectRun({{"--read"}, little, 0, "msgbox(\"a\", 4,\"\")\n", ""});
    // The same text with its bytes swapped has to give the very same call.
    ExpectRun({{"--read"}, big16, 0, "msgbox(\"a\", 4,\"\")\n", ""});
    // Odd-length (a last byte of its own), and mostly CJK, whose characters may
    // have NUL bytes of their own (U+4E00, U+3000).
    ExpectRun({{"--read"}, little + "\n", 0, "msgbox(\"a\", 4,\"\")\n", ""});
    // Only the call around the message is ASCII: 8 characters here and 10 in the tail added after
    // the loop.
    std::u16string cjkText = u"MsgBox \"";
    // The same message in UTF-8, built alongside cjkText as the expected output; the two literals
    // in the loop must spell the same eight characters.
    std::string cjkMessage;
    // Twelve rounds of eight characters make 96 against 18 ASCII ones. In little-endian order
    // U+4E00 and U+3000 have their NUL first, 24 in all, while the ASCII characters have theirs
    // second, 18 in all. Simply choosing the byte order by where more NULs fall would therefore
    // pick the wrong one.
    for (int i = 0; i < 12; ++i) {
        cjkText += u"\u4fdd\u5b58\u3057\u307e\u3059\u304b\u4e00\u3000";
        // Three bytes for each character, 24 for the round, so the whole message comes to 288
        // bytes.
        cjkMessage +=
            "\xE4\xBF\x9D\xE5\xAD\x98\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99\xE3\x81\x8B\xE4\xB8"
            "\x80\xE3\x80\x80";
    }
    // Closes the string and adds a style, so the result also shows that the text after the message
    // was read.
    cjkText += u"\", vbYesNo";
    std::string cjk;
    // Writes the low byte first by shifting, so the bytes are little-endian on any machine: U+4FDD
    // becomes DD 4F. No byte-order mark is put in front, which leaves the reader to find the order
    // from the bytes.
    for (const char16_t c : cjkText) {
        cjk += static_cast<char>(c & 0xFF);
        cjk += static_cast<char>(c >> 8);
    }
    // Every character has to come back as itself and not as chr() or ChrW items, including the two
    // whose code units hold a NUL byte.
    ExpectRun({{"--read"}, cjk, 0, "msgbox(\"" + cjkMessage + "\", 4,\"\")\n", ""});
}

// What --code prints, read back by --read, prints the same, in every style and
// form: long messages too, which the copy writes over lines or builds up first.
TEST(CommandLineRead, ReadsBackWhatCodePrinted) {
    // The piece added each time is 17 bytes long with two quotes and a line break in it, so the
    // 60010 bytes reached are dense with spots that need a doubled quote or a chr(13).
    std::string longMessage;
    while (longMessage.size() < 60000) longMessage += "Say \"yes\"\nor no. ";
    // Naming std::string for the first element gives both the same type, which a braced list in a
    // range-for needs. Two messages, three styles and three answer forms make 18 combinations,
    // each with two runs of the program.
    for (const std::string& message : {std::string("Save \"changes\"?\nNow"), longMessage}) {
        for (const char* style : {"number", "constants", "omit-default"}) {
            for (const char* answer : {"none", "if", "select"}) {
                // Both runs get the same options, because --read does not keep the style or answer
                // form of the text it reads: without them it would print a plain call with a
                // number, and the comparison would fail for most combinations.
                const std::vector<std::string> options = {"--style", style, "--answer", answer};
                // Three buttons give --answer select several cases to write, and the title, icon
                // and help file with its context fill the other arguments of the call, so a loss
                // in any of them shows up as a difference.
                std::vector<std::string> code = {
                    "--code", "--buttons",   "yesnocancel", "--icon",         "critical", "--title",
                    "T",      "--help-file", "c:\\h.hlp",   "--help-context", "3"};
                code.insert(code.end(), options.begin(), options.end());
                // The message goes last, after the options. It does not begin with a dash, so it
                // needs no "--" before it.
                code.push_back(message);
                const ProgramRun copied = RunProgram(code);
                // An assertion, not an expectation: if the copy failed, its output is no use as
                // input for the second run. It ends the whole test, so the remaining combinations
                // are not tried.
                ASSERT_EQ(copied.status, 0) << copied.err;
                std::vector<std::string> read = {"--read"};
                read.insert(read.end(), options.begin(), options.end());
                // The output goes in as it came, with its CR LF line ends and the closing line
                // feed.
                const ProgramRun again = RunProgram(read, copied.out);
                EXPECT_EQ(again.status, 0) << again.err;
                // Equality with the first output, not with the message, is the rule checked: the
                // line break in the message has become chr(13) by then and has to stay so. The
                // style and answer form are printed to tell which combination failed.
                EXPECT_EQ(again.out, copied.out) << style << ' ' << answer;
                // Nothing may be reported either: every option used here can be written for the
                // default language.
                EXPECT_EQ(again.err, "");
            }
        }
    }
}

}  // namespace cli_cases
