// LibreOffice Basic as the judge: first that it tells good code from bad,
// then what it makes of the Visual Basic code the window copies.

#include <gtest/gtest.h>

#include <iostream>

#include "LibreOfficeJudge.h"
#include "codegen/Declaration.h"

using judge::MsgBoxCall;

namespace {

// Marks an argument as given, even when it is empty: Arg(u"") is an empty title that was passed,
// kMissing an argument the call left out. The comparisons keep the two apart.
std::optional<std::u16string> Arg(std::u16string_view text) { return std::u16string(text); }
const std::optional<std::u16string> kMissing;

// One text and what should come of it. Only one of errorStart and calls is compared in the loop,
// depending on ran, so a row leaves the other empty.
struct JudgeRow {
    const char* what;
    std::u16string text;
    bool ran;
    std::u16string errorStart;      // when it did not run: how its error begins
    std::vector<MsgBoxCall> calls;  // checked when it ran
};

// Arguments are compared as text, so a style is expected as "36" and not as a number. The size
// check comes first and is fatal, which keeps the loop from indexing past the recorded calls; it
// ends this helper only, and the calling test carries on.
void ExpectCalls(const std::vector<MsgBoxCall>& expected, const judge::Outcome& o) {
    ASSERT_EQ(o.calls.size(), expected.size()) << judge::Describe(o);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(o.calls[i].prompt, expected[i].prompt) << judge::Describe(o);
        EXPECT_EQ(o.calls[i].buttons, expected[i].buttons) << judge::Describe(o);
        EXPECT_EQ(o.calls[i].title, expected[i].title) << judge::Describe(o);
        EXPECT_EQ(o.calls[i].helpFile, expected[i].helpFile) << judge::Describe(o);
        EXPECT_EQ(o.calls[i].context, expected[i].context) << judge::Describe(o);
    }
}

// The property is stored under a fixed key, and GoogleTest keeps the last value recorded for a
// key. A test that reports two runs therefore keeps the time of the second, while both are
// printed.
void Report(const judge::Judgement& j, std::size_t texts) {
    std::cout << "LibreOffice judged " << texts << " texts in " << j.seconds << " s\n";
    testing::Test::RecordProperty("libreoffice_seconds", std::to_string(j.seconds));
}

// The setting is initialised before its fields are filled, since initialising would put the
// defaults back over them. Both flags are assigned here because InitMsgboxSetting leaves them as
// they were. In the number form this setting has the style 4 + 32 = 36.
codegen::MsgboxSetting SaveChanges(std::int16_t copyNumber, std::int16_t omitDefault) {
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = u"Save changes?";
    s.MsgTitle = u"Confirm";
    s.MsgButtons = u"vbYesNo";
    s.MsgIcon = u"vbQuestion";
    s.CopyNumber = copyNumber;
    s.OmitDefault = omitDefault;
    return s;
}

TEST(LibreOfficeJudge, TellsCodeThatRunsFromCodeThatDoesNot) {
    // Skipped rather than failed where LibreOffice is not installed, so the rest of the suite can
    // run on such a machine.
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    // The checks after the loop pick rows 5, 6 and 8 by index, so a new row goes at the end, or
    // those indexes move with it. Expected styles are the evaluated sums: MB_YESNO +
    // MB_ICONQUESTION is 4 + 32, recorded as "36".
    const std::vector<JudgeRow> rows = {
        {"a statement with its own names",
         u"msgbox \"Hello\", MB_YESNO + MB_ICONQUESTION, \"Greeting\"",
         true,
         {},
         {{Arg(u"Hello"), Arg(u"36"), Arg(u"Greeting"), kMissing, kMissing}}},
        {"a function call with help file and context",
         u"Dim answer As Integer\r\nanswer = msgbox(\"Disk error\", "
         u"4369,\"Error\",\"c:\\help\\demo.hlp\",12)",
         true,
         {},
         {{Arg(u"Disk error"), Arg(u"4369"), Arg(u"Error"), Arg(u"c:\\help\\demo.hlp"),
           Arg(u"12")}}},
        {"omitted arguments",
         u"msgbox \"a\", , \"\"",
         true,
         {},
         {{Arg(u"a"), kMissing, Arg(u""), kMissing, kMissing}}},
        {"line breaks, quotes and text outside Latin-1",
         u"msgbox \"Say \"\"hi\"\"\" & chr(13) & \"\u4F60\u597D \u03A9 \U0001F600\", 0,\"msgbox\"",
         true,
         {},
         {{Arg(u"Say \"hi\"\r\u4F60\u597D \u03A9 \U0001F600"), Arg(u"0"), Arg(u"msgbox"), kMissing,
           kMissing}}},
        {"a Select Case on the answer, every case evaluated",
         u"Select Case msgbox(\"Retry?\", MB_RETRYCANCEL, \"\")\r\n    Case IDRETRY\r\n\r\n"
         u"    Case IDCANCEL\r\n\r\nEnd Select",
         true,
         {},
         {{Arg(u"Retry?"), Arg(u"5"), Arg(u""), kMissing, kMissing}}},
        {"a name LibreOffice does not define",
         u"msgbox \"Hello\", vbYesNo, \"\"",
         false,
         u"12 Variable not defined.",
         {}},
        {"an undefined answer name on the second line",
         u"If msgbox(\"Go?\", 1, \"\") = IDOK Then\r\nElseIf 1 = vbCancel Then\r\nEnd If",
         false,
         u"12 Variable not defined.",
         {}},
        {"code that does not compile", u"msgbox \"x\" \"y\"", false, u"did not compile", {}},
        {"a style past a 16-bit integer", u"msgbox \"x\", 32768, \"\"", false, u"6 ", {}},
    };
    std::vector<std::u16string> texts;
    for (const JudgeRow& r : rows) texts.push_back(r.text);
    // All texts go over in one run, and the outcomes are matched to the rows by position.
    const judge::Judgement j = judge::RunInLibreOffice(texts);
    Report(j, texts.size());
    // Both of these are fatal because everything below indexes into the outcomes; a run that did
    // not complete shows its problem instead.
    ASSERT_TRUE(j.completed) << j.problem;
    ASSERT_EQ(j.outcomes.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        const judge::Outcome& o = j.outcomes[i];
        EXPECT_EQ(o.ran, rows[i].ran) << judge::Describe(o);
        if (!rows[i].ran) {
            // Just the start is compared, because the rest of the message varies with the name and
            // the line. Those details are checked below for rows 5 and 6.
            EXPECT_EQ(o.error.substr(0, rows[i].errorStart.size()), rows[i].errorStart)
                << judge::Describe(o);
        } else {
            EXPECT_TRUE(o.recorded) << judge::Describe(o);
            ExpectCalls(rows[i].calls, o);
        }
    }
    // The error says where it stands in the text, and which name it means.
    EXPECT_NE(j.outcomes[5].error.find(u"vbYesNo"), std::u16string::npos);
    EXPECT_NE(j.outcomes[5].error.find(u"(line 1)"), std::u16string::npos);
    // Row 6 also uses IDOK, on its first line. That name is defined, so the error has to come from
    // vbCancel on the second.
    EXPECT_NE(j.outcomes[6].error.find(u"vbCancel"), std::u16string::npos);
    EXPECT_NE(j.outcomes[6].error.find(u"(line 2)"), std::u16string::npos);
    // The recording run shares the text's fate, except where LibreOffice's own
    // MsgBox is what refuses it.
    EXPECT_TRUE(j.outcomes[8].recorded) << judge::Describe(j.outcomes[8]);
    // 32768 is one more than a signed 16-bit integer holds. The recorder still sees the argument
    // as it was written, although the real call fails on it.
    ExpectCalls({{Arg(u"x"), Arg(u"32768"), Arg(u""), kMissing, kMissing}}, j.outcomes[8]);
}

// The Visual Basic code as it is copied today, pasted into a LibreOffice
// module: the number form works, the constants form does not.
TEST(LibreOfficeJudge, VisualBasicConstantsMeanNothingThere) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    using codegen::kFalse;
    using codegen::kTrue;
    // The order matters to the index loops below: 0 is the number form, 1 the constants form with
    // every group written out, 2 the constants form with defaults omitted.
    const std::vector<std::u16string> texts = {
        *codegen::MsgboxDeclaration(SaveChanges(kTrue, kFalse)),
        *codegen::MsgboxDeclaration(SaveChanges(kFalse, kFalse)),
        *codegen::MsgboxDeclaration(SaveChanges(kFalse, kTrue)),
    };
    // Fixes the text being judged. If the generated code changed, the verdicts below would be
    // about something else, and this stops the test first.
    ASSERT_EQ(texts[1],
              u"msgbox(\"Save changes?\", vbYesNo + vbQuestion + vbDefaultButton1 + "
              u"vbApplicationModal, \"Confirm\")");

    const judge::Judgement strict = judge::RunInLibreOffice(texts);
    Report(strict, texts.size());
    ASSERT_TRUE(strict.completed) << strict.problem;
    EXPECT_TRUE(strict.outcomes[0].ran) << judge::Describe(strict.outcomes[0]);
    ExpectCalls({{Arg(u"Save changes?"), Arg(u"36"), Arg(u"Confirm"), kMissing, kMissing}},
                strict.outcomes[0]);
    // Both constants forms fail on the first name they use, vbYesNo, whether or not the defaults
    // are written out.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(strict.outcomes[i].ran);
        // 24 is the length of the expected beginning, "12 Variable not defined."; what follows it
        // names the variable.
        EXPECT_EQ(strict.outcomes[i].error.substr(0, 24), u"12 Variable not defined.")
            << judge::Describe(strict.outcomes[i]);
        EXPECT_NE(strict.outcomes[i].error.find(u"vbYesNo"), std::u16string::npos);
    }

    // Without Option Explicit nothing complains: the names are empty variables,
    // and the user gets a plain OK box.
    const judge::Judgement loose = judge::RunInLibreOffice(texts, {.optionExplicit = false});
    Report(loose, texts.size());
    ASSERT_TRUE(loose.completed) << loose.problem;
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(loose.outcomes[i].ran) << judge::Describe(loose.outcomes[i]);
        // Empty variables add up to 0, so the style arrives as "0" where the number form gave
        // "36": the Yes and No buttons and the question icon are lost without an error.
        ExpectCalls({{Arg(u"Save changes?"), Arg(u"0"), Arg(u"Confirm"), kMissing, kMissing}},
                    loose.outcomes[i]);
    }
}

}  // namespace
