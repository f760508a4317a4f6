// The answer skeletons and the command line's output judged by VBScript: each
// compiles and runs, and the call in it carries the setting; a call read by
// --read means to VBScript what the call it was read from means.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/AnswerSkeleton.h"
#include "codegen/Declaration.h"

using codegen::AnswerForm;
using codegen::MsgboxSetting;
using codegen_test::AsShown;
using codegen_test::Visible;
using vb_judge::VbScriptJudge;

namespace {

// The program prints UTF-8; these tests give it ASCII only.
std::u16string Utf16(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Takes off a single line feed, so a text ending in two keeps one, and a carriage return before it
// stays. The empty check comes first because back() on an empty string is undefined.
std::string WithoutFinalLineFeed(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Builds one skeleton for each mix of button set, style form and answer form, queues them all with
// the judge, then compares every recorded call with the setting kept beside its code. Where the
// judge can't run, the test is skipped with the reason.
TEST(AnswerSkeletonJudged, EveryButtonSetStyleAndFormRunsWithItsCall) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    struct Case {
        MsgboxSetting setting;
        std::u16string code;
        std::size_t index;
    };
    // Texts chosen to break a careless writer: doubled quotes, a line break, an apostrophe that
    // would start a comment outside a literal, and words that look like lines of the skeleton
    // itself.
    const struct {
        std::u16string_view prompt, title, helpFile;
    } texts[] = {
        {u"Save changes?", u"Confirm", u""},
        {u"Say \"hi\"\r\nLine two", u"' not a comment", u"c:\\help\\demo.hlp"},
        {u"Case vbYes", u"End Select", u""},
    };
    VbScriptJudge judge;
    // Each case keeps the index that addRun gave it, since the verdicts are looked up by that
    // index after the one judge() call.
    std::vector<Case> cases;
    std::size_t t = 0;
    for (std::u16string_view buttons : codegen::kButtonNames) {
        for (int copy = 0; copy < 3; ++copy) {
            for (AnswerForm form : {AnswerForm::IfThen, AnswerForm::SelectCase}) {
                // Six cases per button set step through the three texts twice, so both answer
                // forms meet each text: IfThen gets texts 0, 2, 1 and SelectCase 1, 0, 2 as copy
                // goes from 0 to 2.
                const auto& text = texts[t++ % std::size(texts)];
                MsgboxSetting s;
                codegen::InitMsgboxSetting(s);
                s.MsgButtons = buttons;
                s.MsgIcon = u"vbQuestion";
                s.MsgDefaultButton = u"vbDefaultButton2";
                s.MsgPrompt = text.prompt;
                s.MsgTitle = text.title;
                s.MsgHelpFile = text.helpFile;
                s.MsgHelpContext = 12;
                // copy selects how the style is written: 0 as a number, 1 as the full list of
                // constants, 2 as constants with the defaults left out.
                s.CopyNumber = copy == 0 ? codegen::kTrue : codegen::kFalse;
                s.OmitDefault = copy == 2 ? codegen::kTrue : codegen::kFalse;
                const std::u16string code = codegen::AnswerSkeleton(s, form).value();
                cases.push_back({s, code, judge.addRun(code)});
            }
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Case& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        // These are ASSERTs because the lines below index calls[0] and a[2]; going on after a
        // failure would read past the end.
        ASSERT_TRUE(v.ran) << Visible(c.code) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u) << Visible(c.code);
        const std::vector<vb_judge::JudgedArgument>& a = v.calls[0].arguments;
        ASSERT_GE(a.size(), 3u);
        EXPECT_EQ(Visible(a[0].text), Visible(AsShown(c.setting.MsgPrompt))) << Visible(c.code);
        if (!a[1].missing) {
            // The judge reports the value the argument evaluated to, so constants and numbers are
            // held to the same decimal text. For vbYesNo with no further flags that is 4 + 32 +
            // 256 = 292.
            const std::string style = std::to_string(*codegen::GetMsgboxParameter(c.setting));
            EXPECT_EQ(a[1].text, Utf16(style)) << Visible(c.code);
        }
        EXPECT_EQ(Visible(a[2].text), Visible(AsShown(c.setting.MsgTitle))) << Visible(c.code);
    }
}

TEST(CommandLineJudged, CodeOutputRuns) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    const std::vector<std::vector<std::string>> runs = {
        {"--code", "Hello"},
        {"--code", "--buttons", "yesno", "--icon", "question", "--answer", "if", "Save?"},
        {"--code", "--buttons", "abortretryignore", "--answer", "if", "--style", "constants",
         "--title", "Copy", "Line one\nLine \"two\""},
        {"--code", "--buttons", "yesnocancel", "--answer", "select", "--style", "omit-default",
         "--default", "3", "--system-modal", "--help-file", "c:\\h.hlp", "--help-context", "7",
         "Quit?"},
        {"--code", "--buttons", "retrycancel", "--answer", "select", "--icon", "critical", "x"},
    };
    VbScriptJudge judge;
    std::vector<std::pair<std::string, std::size_t>> judged;
    for (const std::vector<std::string>& args : runs) {
        const cli_test::ProgramRun run = cli_test::RunProgram(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string code = WithoutFinalLineFeed(run.out);
        judged.emplace_back(code, judge.addRun(Utf16(code)));
    }
    // The InputBox line, its variable declared as the user's code does.
    const std::vector<std::vector<std::string>> inputBoxes = {
        {"--input-box", "--title", "Greeting", "--default", "Bob", "Your name?"},
        {"--input-box", "--y", "720", "--variable", "strName", "Line one\nLine \"two\""},
        {"--input-box", "--help-file", "c:\\h.hlp", "--help-context", "7", "x"},
    };
    for (const std::vector<std::string>& args : inputBoxes) {
        const cli_test::ProgramRun run = cli_test::RunProgram(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string code = WithoutFinalLineFeed(run.out);
        // The assigned name is whatever stands before the first space of the output, so the Dim
        // fits both the default name and one given by --variable.
        const std::string variable = code.substr(0, code.find(' '));
        // The 7 repeats the --help-context value of the one row with a help file. The row is
        // recognised by its second word, so --help-file must stay directly after --input-box.
        judged.emplace_back(code, judge.addRun(Utf16("Dim " + variable + "\r\n" + code),
                                               args[1] == "--help-file" ? 7 : 0));
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const auto& [code, index] : judged) {
        // EXPECT is enough here: nothing further is read from the verdict, and the remaining
        // programs still get reported.
        EXPECT_TRUE(verdicts[index].ran) << code << ": " << verdicts[index].error;
        EXPECT_EQ(verdicts[index].calls.size(), 1u) << code;
    }
}

// Each line break of a text (CR LF, CR, LF) as one CR, as a copied chr(13) gives it.
std::u16string OneCrPerBreak(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over the CR of a CR LF so that its LF alone yields the one CR. Two LFs in a row
        // count as two breaks: "a\n\nb" becomes "a\r\rb".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out += text[i] == u'\n' ? u'\r' : text[i];
    }
    return out;
}

// Runs every call through --read in three styles and has both the original and the output judged,
// then compares the arguments VBScript received.
TEST(CommandLineJudged, ReadCallMeansWhatItWasReadFrom) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    // Hand-written calls in the part of the language VBScript shares with VB6.
    const std::vector<std::string> calls = {
        "MsgBox \"Disk full\", vbRetryCancel + vbCritical, \"Backup\"",
        "Dim x\r\nx = MsgBox(\"Save?\" & vbCrLf & \"Really\", vbYesNo Or vbQuestion Or "
        "vbDefaultButton2, \"Confirm\")",
        "If MsgBox(\"He said \" & Chr(34) & \"hi\" & Chr(34), 4 + 48) = vbYes Then\r\nEnd If",
        "Select Case MsgBox( _\r\n    \"a\" & vbTab & ChrW(65) & vbLf & vbLf & \"b\", _\r\n"
        "    &H1023, _\r\n    \"t\" + \"u\", \"c:\\h.hlp\", 5)\r\nEnd Select",
        "MsgBox (\"paren\"), vbExclamation, vbNullString",
        "MsgBox \"a\", , \"t\"",
        "Call MsgBox(\"x\" & vbNewLine & vbCr & \"y\", vbSystemModal, (\"z\"))",
    };
    VbScriptJudge judge;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::vector<std::string> normalised;
    for (const std::string& call : calls) {
        for (const char* style : {"number", "constants", "omit-default"}) {
            const cli_test::ProgramRun run =
                cli_test::RunProgram({"--read", "--style", style}, call);
            ASSERT_EQ(run.status, 0) << call << "\n" << run.err;
            normalised.push_back(WithoutFinalLineFeed(run.out));
            std::string pasted = normalised.back();
            // rfind with position 0 tests for a prefix. The parenthesised form with several
            // arguments is not a valid statement in VBScript, so it is given a variable to assign
            // to; the statement form runs as it stands.
            if (pasted.rfind("msgbox(", 0) == 0) pasted = "Dim answer\r\nanswer = " + pasted;
            // The two addRun calls may be evaluated in either order, which does no harm because
            // each index lands in its own half of the pair.
            pairs.emplace_back(judge.addRun(Utf16(call)), judge.addRun(Utf16(pasted)));
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const vb_judge::Verdict& original = verdicts[pairs[i].first];
        const vb_judge::Verdict& read = verdicts[pairs[i].second];
        // pairs and normalised grow together, three entries per call, hence i / 3: entry 7 is
        // calls[2] in the "constants" style. Another style in the inner loop changes this divisor.
        ASSERT_TRUE(original.ran) << calls[i / 3] << ": " << original.error;
        ASSERT_TRUE(read.ran) << normalised[i] << ": " << read.error;
        ASSERT_EQ(original.calls.size(), 1u);
        ASSERT_EQ(read.calls.size(), 1u);
        const auto& a = original.calls[0].arguments;
        const auto& b = read.calls[0].arguments;
        // The output names a title even when the original stops after the style, so two or three
        // arguments become three; only a call with help file and context has five.
        ASSERT_EQ(b.size(), a.size() == 5 ? 5u : 3u) << normalised[i];
        EXPECT_EQ(Visible(b[0].text), Visible(OneCrPerBreak(a[0].text))) << normalised[i];
        // An omitted style is 0, written or left out.
        const std::u16string styleA = a[1].missing ? u"0" : a[1].text;
        const std::u16string styleB = b[1].missing ? u"0" : b[1].text;
        EXPECT_EQ(styleB, styleA) << normalised[i];
        // A title that was left out, by a short argument list or a skipped place, must come back
        // as an empty one.
        const std::u16string titleA = a.size() > 2 && !a[2].missing ? a[2].text : u"";
        EXPECT_EQ(Visible(b[2].text), Visible(OneCrPerBreak(titleA))) << normalised[i];
        if (a.size() == 5) {
            EXPECT_EQ(b[3].text, a[3].text) << normalised[i];
            EXPECT_EQ(b[4].text, a[4].text) << normalised[i];
        }
    }
}

}  // namespace
