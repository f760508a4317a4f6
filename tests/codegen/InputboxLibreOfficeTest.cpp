// LibreOffice itself runs the input box line copied for LibreOffice Basic and
// gets the arguments the setting holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibreOfficeJudge.h"
#include "InputboxRow.h"
#include "TestText.h"
#include "codegen/InputboxCode.h"

using codegen::InputboxSetting;
using codegen_test::Visible;

namespace {

std::u16string Number(std::optional<std::int32_t> n) {
    const std::string digits = std::to_string(*n);
    return {digits.begin(), digits.end()};
}

// The argument as the recorder gets it: left out when empty.
std::optional<std::u16string> Given(const std::u16string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

TEST(InputboxForLibreOffice, EveryCopiedLineRunsWithItsArguments) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    using Row = codegen_test::InputboxRow;
    const Row rows[] = {
        {u"Your name?", u"Greeting", u"Bob"},
        {u"Your name?", u"", u"Bob"},
        {u"Say \"hi\"\r\nthen \"go\"", u"\"T\"", u"a\"b"},
        {u"p", u"", u"", 1440, 2880},
        {u"p", u"T", u"", 1440, std::nullopt},
        {u"p", u"", u"d", std::nullopt, 720},
        {u"p", u"", u"", std::nullopt, std::nullopt, u"c:\\h\\app.hlp", 42},
        {u"\u03A9 \u4F60 \U0001F600", u"\u20AC", u"\u00e9", std::nullopt, std::nullopt, u"", {},
         true},
        {std::u16string(3000, u'x') + u"\r" + std::u16string(3000, u'"'), u"", u"end"},
    };
    std::vector<std::u16string> texts;
    for (const Row& r : rows) {
        InputboxSetting s = r.setting();
        const auto code = codegen::InputboxCodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
        ASSERT_TRUE(code);
        texts.push_back(u"Dim strInput As String\r\n" + code->text);
    }
    // Why X alone is left out: LibreOffice stops on it.
    texts.push_back(u"Dim strInput As String\r\nstrInput = InputBox(\"p\", , , 100)");
    const judge::Judgement j = judge::RunInLibreOffice(texts);
    ASSERT_TRUE(j.completed) << j.problem;
    EXPECT_FALSE(j.outcomes.back().ran) << judge::Describe(j.outcomes.back());
    ASSERT_TRUE(j.completed) << j.problem;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const judge::Outcome& o = j.outcomes[i];
        EXPECT_TRUE(o.ran && o.recorded) << Visible(texts[i]) << ": " << judge::Describe(o);
        ASSERT_EQ(o.inputBoxCalls.size(), 1u) << Visible(texts[i]);
        const judge::InputBoxCall& c = o.inputBoxCalls[0];
        // A line break reaches the box as CR alone.
        std::u16string prompt = r.prompt;
        for (std::size_t k = prompt.find(u"\r\n"); k != std::u16string::npos;
             k = prompt.find(u"\r\n", k))
            prompt.erase(k + 1, 1);
        EXPECT_EQ(c.prompt, prompt) << Visible(texts[i]);
        EXPECT_EQ(c.title, Given(r.title)) << Visible(texts[i]);
        EXPECT_EQ(c.defaultText, Given(r.defaultText)) << Visible(texts[i]);
        // LibreOffice takes the position only whole: X without Y is left out.
        const bool position = r.x && r.y;
        EXPECT_EQ(c.x, position ? std::optional(Number(r.x)) : std::nullopt) << Visible(texts[i]);
        EXPECT_EQ(c.y, position ? std::optional(Number(r.y)) : std::nullopt) << Visible(texts[i]);
    }
}

// The answer skeleton for LibreOffice Basic runs there: its own InputBox
// (headless, it answers at once) and the recorder's, which answers "", so the
// branch of an empty answer runs.
TEST(InputboxSkeletonForLibreOffice, RunsAndTakesTheEmptyAnswersBranch) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    // The prompt alone, and every argument with a variable of its own.
    const InputboxSetting plain = codegen_test::InputboxRow{u"Your name?"}.setting();
    InputboxSetting full = codegen_test::InputboxRow{
        u"Your name?", u"Greeting", u"Bob", 100, 200, u"c:\\h.hlp", 3}.setting();
    full.InputVariable = u"strName";
    std::vector<std::u16string> texts;
    for (const InputboxSetting& s : {plain, full}) {
        const auto skeleton =
            codegen::InputboxAnswerSkeleton(s, codegen::InputAnswerDialect::LibreOfficeBasic);
        ASSERT_TRUE(skeleton);
        std::u16string marked = skeleton->text;
        const auto mark = [&marked](std::u16string_view comment, std::u16string_view name) {
            const std::size_t at = marked.find(comment);
            ASSERT_NE(at, std::u16string::npos) << Visible(marked);
            marked.replace(at, comment.size(), u"MsgBox \"" + std::u16string(name) + u"\"");
        };
        mark(u"' Cancel, or OK with nothing typed", u"empty");
        mark(u"' the answer is in " + s.InputVariable, u"answer");
        texts.push_back(u"Dim " + s.InputVariable + u" As String\r\n" + marked);
    }
    const judge::Judgement j = judge::RunInLibreOffice(texts);
    ASSERT_TRUE(j.completed) << j.problem;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const judge::Outcome& o = j.outcomes[i];
        EXPECT_TRUE(o.ran && o.recorded) << Visible(texts[i]) << ": " << judge::Describe(o);
        ASSERT_EQ(o.inputBoxCalls.size(), 1u) << Visible(texts[i]);
        ASSERT_EQ(o.calls.size(), 1u) << Visible(texts[i]);
        EXPECT_EQ(o.calls[0].prompt, u"empty") << Visible(texts[i]);
    }
}

}  // namespace
