// InputBox calls edited where they stand, and the input box's answer
// skeletons, judged by Wine's VBScript: the edited text runs and hands
// InputBox the window's arguments; the VBScript skeleton runs and takes the
// branch of an empty answer; the VB6 and VBA skeleton compiles (StrPtr is not
// VBScript's, so that is as far as VBScript can judge it).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "InputboxRow.h"
#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/CallReader.h"
#include "codegen/CallSplice.h"
#include "codegen/InputboxCode.h"

using codegen::InputAnswerDialect;
using codegen::InputboxSetting;
using codegen_test::Visible;
using vb_judge::VbScriptJudge;

namespace {

// Differs from a message box edit in that the splice also gets `assigned`, as read from the text,
// next to the changed setting. That lets a row rename the variable through `InputVariable`. Both
// `std::get` calls throw if the text holds no placed call or holds one that is not an InputBox
// call.
std::u16string Edited(std::u16string_view text, const std::function<void(InputboxSetting&)>& change,
                      std::optional<InputAnswerDialect> answer = {}) {
    const codegen::PlacedDialogCallResult read = codegen::ReadPlacedDialogCall(text);
    const auto& placed = std::get<codegen::PlacedDialogCall>(read);
    const auto& input = std::get<codegen::InputCallReading>(placed.reading);
    InputboxSetting setting = input.setting;
    change(setting);
    const auto edits = codegen::InputboxSplice(text, placed.place, input.assigned, setting,
                                               codegen::TargetLanguage::VisualBasic, answer);
    EXPECT_TRUE(edits) << Visible(text);
    return edits ? codegen::ApplyEdits(text, *edits) : std::u16string(text);
}

// The skeleton with a statement in each branch that says which one ran.
std::u16string Marked(std::u16string skeleton, std::u16string_view comment,
                      std::u16string_view mark) {
    // Only the first occurrence is replaced. The mark goes between quotes as it is, so it must not
    // contain a quote itself. A comment that is not found is recorded as a failure and the
    // skeleton comes back unmarked, because `replace` at `npos` would throw.
    const std::size_t at = skeleton.find(comment);
    EXPECT_NE(at, std::u16string::npos) << Visible(skeleton);
    if (at != std::u16string::npos)
        skeleton.replace(at, comment.size(), u"MsgBox \"" + std::u16string(mark) + u"\"");
    return skeleton;
}

TEST(InputboxEditJudged, EditedCodeRunsWithTheWindowsCall) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    const std::u16string veryLong = codegen_test::Repeat(u"Type your name. ", 2000);
    // `prompt`, `title` and `defaultText` are the arguments expected after the edit. An empty
    // title or default means the place is either left out or passed as an empty text.
    const struct Row {
        const char* name;
        std::u16string text;
        std::function<void(InputboxSetting&)> change;
        std::u16string prompt, title, defaultText;
    } rows[] = {
        {"an assignment, renamed", u"Dim s, strFirst\r\n    s = InputBox(\"Name?\") ' ask\r\n",
         [](InputboxSetting& s) {
             // The new name is already declared in the row's `Dim`, beside the old one.
             s.InputVariable = u"strFirst";
             s.InputTitle = u"Who";
         },
         u"Name?", u"Who", u""},
        {"inside an expression", u"Dim n\nIf Len(InputBox(\"a\")) = 0 Then n = 1\n",
         [](InputboxSetting& s) { s.InputDefault = u"Bob"; }, u"a", u"", u"Bob"},
        {"a statement", u"InputBox \"Press OK\" ' wait\r\n",
         [](InputboxSetting& s) { s.InputTitle = u"Say \"OK\""; }, u"Press OK", u"Say \"OK\"",
         u""},
        {"a long prompt built up before a continued statement",
         u"Dim s, t\r\ns = Array(1, _\r\n    InputBox(\"short\"))\r\n",
         [&veryLong](InputboxSetting& s) { s.InputPrompt = veryLong; }, veryLong, u"", u""},
    };
    VbScriptJudge judge;
    std::vector<std::size_t> index;
    // Kept only so that a failed run can show the edited code in its message.
    std::vector<std::u16string> edited;
    for (const Row& row : rows) {
        edited.push_back(Edited(row.text, row.change));
        // No number of arguments is given, and the checks below accept one or more, because the
        // rows fill different places.
        index.push_back(judge.addRun(edited.back()));
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const vb_judge::Verdict& v = verdicts[index[i]];
        ASSERT_TRUE(v.ran) << row.name << ": " << v.error << "\n" << Visible(edited[i]);
        ASSERT_EQ(v.calls.size(), 1u) << row.name;
        const auto& args = v.calls[0].arguments;
        ASSERT_GE(args.size(), 1u) << row.name;
        EXPECT_EQ(args[0].text, row.prompt) << row.name;
        // A place can be absent because the call ends before it, or skipped between commas. Both
        // count as an empty text: the row that sets only the default "Bob" has no title, yet its
        // third argument must arrive.
        EXPECT_EQ(args.size() > 1 && !args[1].missing ? args[1].text : u"", row.title) << row.name;
        EXPECT_EQ(args.size() > 2 && !args[2].missing ? args[2].text : u"", row.defaultText)
            << row.name;
    }
}

TEST(InputboxSkeletonJudged, EachDialectsSkeletonCompilesAndTheVbScriptOneRuns) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    // The prompt alone, and every argument with a variable of its own.
    const InputboxSetting plain = codegen_test::InputboxRow{u"Your name?"}.setting();
    // Its title is not empty, so this setting is only compiled. The run below is for settings with
    // the prompt alone.
    InputboxSetting full = codegen_test::InputboxRow{
        u"Your name?", u"Greeting", u"Bob", 100, 200, u"c:\\h.hlp", 3}.setting();
    full.InputVariable = u"strName";
    InputboxSetting longOne = plain;
    longOne.InputPrompt = codegen_test::Repeat(u"Say \"yes\". ", 3000);
    // `compiled` and `ran` are places in the list of verdicts. `ran` stays empty for the
    // VisualBasic skeletons and for the setting with every argument.
    struct Judged {
        std::u16string code;
        std::size_t compiled;
        std::optional<std::size_t> ran;
    };
    std::vector<Judged> cases;
    VbScriptJudge judge;
    for (const InputboxSetting& s : {plain, full, longOne}) {
        const std::u16string declared = u"Dim " + s.InputVariable + u"\r\n";
        const auto vb = codegen::InputboxAnswerSkeleton(s, InputAnswerDialect::VisualBasic);
        const auto script = codegen::InputboxAnswerSkeleton(s, InputAnswerDialect::VbScript);
        ASSERT_TRUE(vb && script);
        cases.push_back({vb->text, judge.addCompile(declared + vb->text), std::nullopt});
        // The VBScript case has to be added last, because the run queued below is stored in
        // `cases.back()`.
        cases.push_back({script->text, judge.addCompile(declared + script->text), std::nullopt});
        // The recorded InputBox answers "": the empty branch runs. (The judge
        // records calls of one number of arguments: the prompt alone here.)
        if (s.InputTitle.empty()) {
            // The inner call marks the branch of the empty answer and the outer one the branch
            // with an answer. The second comment is put together from the setting's variable name,
            // so it has to match the skeleton's wording exactly.
            const std::u16string marked =
                declared +
                Marked(Marked(script->text, u"' Cancel, or OK with nothing typed", u"empty"),
                       u"' the answer is in " + s.InputVariable, u"answer");
            // One argument fits both calls that matter here, the InputBox with its prompt and the
            // MsgBox with its mark, so both are recorded.
            cases.back().ran = judge.addRun(marked, 1);
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Judged& c : cases) {
        EXPECT_TRUE(verdicts[c.compiled].compiled)
            << Visible(c.code) << ": " << verdicts[c.compiled].error;
        if (!c.ran) continue;
        const vb_judge::Verdict& v = verdicts[*c.ran];
        ASSERT_TRUE(v.ran) << Visible(c.code) << ": " << v.error;
        // The InputBox comes first and the mark second. A third call would mean that both branches
        // ran, and a single one that neither did.
        ASSERT_EQ(v.calls.size(), 2u) << Visible(c.code);
        EXPECT_EQ(v.calls[1].arguments.at(0).text, u"empty") << Visible(c.code);
    }
}

}  // namespace
