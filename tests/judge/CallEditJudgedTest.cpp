// Calls edited where they stand, judged by VBScript: the edited text compiles
// and runs, and the call in it hands VBScript the window's prompt, style and
// title, in a statement, an expression, a continued call and a skeleton alike.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/CallReader.h"
#include "codegen/CallSplice.h"

using codegen::AnswerForm;
using codegen::MsgboxSetting;
using vb_judge::VbScriptJudge;

namespace {

// Reads the one call in the text, gives a copy of its setting to `change`, then splices the
// setting back over the place the call was read from. The text must hold a call the reader can
// place: `std::get` throws `std::bad_variant_access` on any other result. If no edits come back,
// the failure is recorded and the text is returned unedited, so the remaining rows are still
// judged.
std::u16string Edited(std::u16string_view text, const std::function<void(MsgboxSetting&)>& change,
                      std::optional<AnswerForm> answer = {}) {
    const codegen::PlacedCallResult read = codegen::ReadPlacedMsgboxCall(text);
    const auto& placed = std::get<codegen::PlacedCall>(read);
    MsgboxSetting setting = placed.reading.setting;
    setting.CopyNumber = codegen::kTrue;
    change(setting);
    const auto edits = codegen::CallSplice(text, placed.place, setting,
                                           codegen::TargetLanguage::VisualBasic, answer);
    EXPECT_TRUE(edits) << codegen_test::Visible(text);
    return edits ? codegen::ApplyEdits(text, *edits) : std::u16string(text);
}

// Each row is edited and queued first, then all are judged in one go. The verdicts are matched to
// the rows through the indexes `addRun` returned.
TEST(CallEditJudged, EditedCodeRunsWithTheWindowsCall) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    // Both long prompts are captured by reference in the rows below, so they have to be declared
    // before the rows and outlive them.
    const std::u16string longPrompt = codegen_test::Repeat(u"The disk is full. ", 120);
    // Long enough to be built up in a variable before the statement.
    const std::u16string veryLong = codegen_test::Repeat(u"The disk is full. ", 2000);
    // `prompt`, `style` and `title` are what VBScript must receive after the edit, not what the
    // text held before. The style is the sum as text: `vbOKOnly` (0) with `vbCritical` (16) gives
    // "16", and an untouched `vbYesNo` stays "4". An empty `answer` edits the call where it is,
    // without a skeleton.
    const struct Row {
        const char* name;
        std::u16string text;
        std::function<void(MsgboxSetting&)> change;
        std::optional<AnswerForm> answer;
        std::u16string prompt, style, title;
    } rows[] = {
        {"a statement with two buttons", u"Dim n\r\n    MsgBox \"Saved.\" ' done\r\nn = 1\r\n",
         [](MsgboxSetting& s) { s.MsgButtons = u"vbOKCancel"; s.MsgTitle = u"Backup"; }, {},
         u"Saved.", u"1", u"Backup"},
        {"a function call with OK alone, in an If",
         u"Dim n\nIf MsgBox(\"Go?\", vbYesNo) = vbOK Then n = 1\n",
         [](MsgboxSetting& s) { s.MsgButtons = u"vbOKOnly"; s.MsgIcon = u"vbCritical"; }, {},
         u"Go?", u"16", u""},
        {"a continued call in an assignment",
         u"Dim answer\r\nanswer = MsgBox(\"a\" & _\r\n  \"b\", _\r\n  vbYesNo)  ' two\r\n",
         [](MsgboxSetting& s) { s.MsgTitle = u"Say \"yes\""; }, {}, u"ab", u"4", u"Say \"yes\""},
        {"a long message continued inside an If line",
         u"Dim n\r\n  If MsgBox(\"x\", 1) = vbOK Then n = 1 ' ok\r\nn = 2\r\n",
         [&longPrompt](MsgboxSetting& s) { s.MsgPrompt = longPrompt; }, {}, longPrompt, u"1", u""},
        {"a long message in a call that an earlier line continues",
         u"Dim x\r\nx = Array(1, _\r\n    MsgBox(\"short\"))\r\n",
         [&veryLong](MsgboxSetting& s) { s.MsgPrompt = veryLong; }, {}, veryLong, u"0", u""},
        {"If ... Then in place of an assignment",
         u"Dim answer, n\n    answer = MsgBox(\"Save?\", vbYesNo) ' ask\nn = 1\n",
         [](MsgboxSetting&) {}, AnswerForm::IfThen, u"Save?", u"4", u""},
        {"Select Case in place of a statement", u"Dim n\r\nMsgBox \"Which?\", 3, \"Pick\"\r\n",
         [](MsgboxSetting&) {}, AnswerForm::SelectCase, u"Which?", u"3", u"Pick"},
    };
    VbScriptJudge judge;
    std::vector<std::size_t> index;
    for (const Row& row : rows) index.push_back(judge.addRun(Edited(row.text, row.change, row.answer), 3));
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const vb_judge::Verdict& v = verdicts[index[i]];
        ASSERT_TRUE(v.ran) << row.name << ": " << v.error;
        // Exactly one call: an old call left standing beside the edited one and run as well would
        // be counted here.
        ASSERT_EQ(v.calls.size(), 1u) << row.name;
        const auto& args = v.calls[0].arguments;
        ASSERT_EQ(args.size(), 3u) << row.name;
        EXPECT_EQ(args[0].text, row.prompt) << row.name;
        EXPECT_EQ(args[1].text, row.style) << row.name;
        // A row without a title expects an empty text here, since three arguments are asked for
        // even then.
        EXPECT_EQ(args[2].text, row.title) << row.name;
    }
}

}  // namespace
