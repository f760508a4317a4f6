// The InputBox line Copy Code writes, judged by Wine's VBScript: it compiles
// against the real InputBox, and run with InputBox recorded VB gets from it the
// very arguments of the setting, empty places left out.

#include <gtest/gtest.h>

#include "InputboxRow.h"
#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/InputboxCode.h"

using codegen::InputboxSetting;
using codegen_test::AsShown;
using codegen_test::Decimal;
using codegen_test::Repeat;
using codegen_test::Visible;
using vb_judge::VbScriptJudge;

namespace {

// Each row is queued twice, once to compile and once to run, and the two verdicts are checked
// separately. `Judged` remembers the row as well, since the expected arguments are worked out from
// it afterwards.
TEST(InputboxJudged, EveryCopiedLineCompilesAndCarriesTheSetting) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    using Row = codegen_test::InputboxRow;
    // The columns after the three texts are x, y, help file, context and `chrW`. For a number,
    // `{}` means left out while 0 is a value that has to arrive. The text with a zero character is
    // built with its length, 6, so that it does not end at the zero.
    const Row rows[] = {
        {u"Your name?", u"Greeting", u"Bob"},
        {u"Your name?", u"", u"Bob"},
        {u"", u"", u""},
        {u"Say \"hi\"\r\nthen \"go\"", u"\"", u"a\"\"b"},
        {u"\r\nTwo\r\n\r\nbreaks\n", u"a\rb", u"\r\n"},
        {u"p", u"", u"", 1440, {}},
        {u"p", u"", u"", {}, 2880},
        {u"p", u"T", u"", 0, 32767},
        {u"p", u"", u"", {}, {}, u"c:\\help\\app.hlp", 42},
        {u"p", u"", u"d", -15, {}, u"c:\\my \"docs\"\\a.chm", 0},
        {u"\u00e9t\u00e9 \u20ac \u201cquoted\u201d", u"Caf\u00e9", u"\u00ff"},
        {u"\u03A9 \u4F60 \U0001F600", u"\u20AC\u0416", u"\u2603", {}, {}, u"", {}, true},
        {std::u16string(u"a\0b\a\tc", 6), u"\xD800 x", u""},
        // Past the editors' limits: over lines, then built up in variables.
        {Repeat(u"word \"q\" ", 150), Repeat(u"t", 1100), u"d", 5, 6, u"x.hlp", 1},
        {Repeat(u"x\r\n\"y\" ", 4000), u"T", Repeat(u"long default ", 3000)},
        {Repeat(u"\u00e9\u4F60", 20000), u"", u"", {}, {}, u"", {}, false},
    };
    struct Judged {
        std::size_t row, compiled, ran;
        std::u16string code;
    };
    std::vector<Judged> cases;
    VbScriptJudge judge;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        // The last row shows the rule below at work: its `chrW` is false, but U+4F60 has no place
        // in Windows-1252, so `ChrWOutside` is switched on all the same.
        InputboxSetting s = r.setting();
        // Texts outside Windows-1252 can only stand in VB code as ChrW items.
        s.ChrWOutside = r.chrW || !vb_judge::ToWindows1252(r.prompt + r.title + r.defaultText)
                            ? codegen::kTrue
                            : codegen::kFalse;
        const auto code = codegen::InputboxCodeToCopy(s, codegen::TargetLanguage::VisualBasic);
        ASSERT_TRUE(code);
        const std::u16string pasted = u"Dim strInput\r\n" + code->text;
        // The rightmost filled place decides the count, so the tests go from the last argument to
        // the first. A y of 2880 without an x gives 5, with the places between left empty. A help
        // file gives 7, because its context goes with it.
        const int arguments = !r.helpFile.empty() ? 7
                              : r.y                ? 5
                              : r.x                ? 4
                              : !r.defaultText.empty() ? 3
                              : !r.title.empty()       ? 2
                                                       : 1;
        cases.push_back({i, judge.addCompile(pasted), judge.addRun(pasted, arguments), code->text});
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Judged& c : cases) {
        const Row& r = rows[c.row];
        EXPECT_TRUE(verdicts[c.compiled].compiled) << Visible(c.code) << ": " << verdicts[c.compiled].error;
        const vb_judge::Verdict& v = verdicts[c.ran];
        ASSERT_TRUE(v.ran) << Visible(c.code) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u) << Visible(c.code);
        const std::vector<vb_judge::JudgedArgument>& a = v.calls[0].arguments;
        // What VB gets at each place: the text or number, or nothing (left out).
        std::vector<std::optional<std::u16string>> expected;
        // An empty text is expected as a place left out, not as an empty string.
        const auto text = [&expected](const std::u16string& t) {
            expected.push_back(t.empty() ? std::nullopt : std::optional(AsShown(t)));
        };
        const auto number = [&expected](std::optional<std::int32_t> n) {
            expected.push_back(n ? std::optional(Decimal(*n)) : std::nullopt);
        };
        // The pushes follow InputBox's own order of arguments, since the comparison goes by
        // position.
        text(r.prompt);
        text(r.title);
        text(r.defaultText);
        number(r.x);
        number(r.y);
        text(r.helpFile);
        number(r.context);
        while (expected.size() > 1 && !expected.back()) expected.pop_back();
        // Places left out at the end have been dropped by now, but the first one stays, as
        // InputBox requires a prompt. With only a prompt and a y of 2880, seven entries shrink to
        // five: the prompt, three gaps and the number.
        ASSERT_EQ(a.size(), expected.size()) << Visible(c.code);
        // The prompt is compared apart from the others because it cannot be left out: an empty one
        // still arrives, as an empty text.
        EXPECT_EQ(Visible(a[0].text), Visible(expected[0].value_or(u""))) << Visible(c.code);
        for (std::size_t k = 1; k < a.size(); ++k) {
            // Checks both directions: a gap must not arrive as a value, and a value must not be
            // dropped.
            EXPECT_EQ(a[k].missing, !expected[k]) << k << " " << Visible(c.code);
            if (expected[k]) {
                EXPECT_EQ(Visible(a[k].text), Visible(*expected[k])) << Visible(c.code);
            }
        }
    }
}

}  // namespace
