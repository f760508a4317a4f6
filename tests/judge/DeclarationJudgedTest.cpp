/*
 * Turns message box settings into VB code with `MsgboxDeclaration`, has VBScript run that code,
 * and compares the arguments VBScript received with the setting they came from. Both tests work in
 * two passes: the first builds each setting, wraps its code with `AsPasted` and queues it, and the
 * second reads the verdicts after a single call of `judge()`. A `Judged` entry ties the passes
 * together by keeping the setting, its code and the index of its verdict. The expected style is
 * taken from `GetMsgboxParameter`, so the written code and the computed number are held against
 * each other.
 */
#include <gtest/gtest.h>

#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/Declaration.h"

using codegen::MsgboxSetting;
using codegen_test::AsShown;
using codegen_test::Decimal;
using codegen_test::Visible;
using vb_judge::VbScriptJudge;

namespace {

// The copied text as a user pastes it into a procedure: a function call is used
// for its answer.
std::u16string AsPasted(const MsgboxSetting& s, const std::u16string& code) {
    // Code for the first button name is run as a statement of its own. Code for the others is put
    // on the right of an assignment, because VB does not accept a call with several arguments in
    // parentheses as a statement.
    if (s.MsgButtons == codegen::kButtonNames[0]) return code;
    return u"Dim answer\r\nanswer = " + code;
}

// Keeps its own copy of the setting, because the one it was built from is a local of the loop and
// is gone by the time the verdicts are read.
struct Judged {
    MsgboxSetting setting;
    std::u16string code;
    std::size_t index;
};

// Every form over every choice and a table of texts: the copied text compiles,
// and VB reads from it the very message, style, title, help file and context of
// the setting.
TEST(DeclarationJudged, EveryFormCompilesAndCarriesTheSetting) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    const struct {
        // Views over literals, which live as long as the program. The text with a zero character
        // needs its length of 7 spelled out, as a view made from the bare literal would end at the
        // zero, after one character.
        std::u16string_view prompt, title, helpFile;
    } texts[] = {
        {u"Hello", u"", u""},
        {u"", u"Confirm", u"c:\\help\\demo.hlp"},
        {u"Say \"hi\"", u"\"", u"c:\\my \"docs\"\\a.hlp"},
        {u"Line one\r\nLine two", u"Two\r\nlines", u" "},
        {u"\r\nHello\r\n\r\n", u"a\rb", u"a\"), 1, (\"b"},
        {u"\u00e9t\u00e9 \u20ac 5 \u2013 \u201cquoted\u201d\t tab", u"Caf\u00e9", u"x.hlp"},
        {u"chr(13) & \"\" & , _", u"' not a comment", u"\r\n"},
        // What no literal holds: control characters and lone surrogates, as items.
        {std::u16string_view(u"a\0b\a\x1B\tc", 7), u"\xD800 \xDC00x\xDBFF", u""},
    };
    std::vector<Judged> cases;
    VbScriptJudge judge;
    std::size_t t = 0;
    for (std::u16string_view buttons : codegen::kButtonNames) {
        for (std::u16string_view icon : codegen::kIconNames) {
            for (std::u16string_view defaultButton : codegen::kDefaultButtonNames) {
                for (std::u16string_view modal : codegen::kModalNames) {
                    // Three ways to write the same style: 0 sets `CopyNumber`, 1 sets neither
                    // switch, and 2 sets `OmitDefault`.
                    for (int copy = 0; copy < 3; ++copy) {
                        // The texts take turns instead of being multiplied with every choice,
                        // which keeps the number of runs down. Eight texts against three copy
                        // styles share no factor, so 24 cases in a row pair each text with each
                        // copy style. `t` has already moved on when the help context is computed
                        // below.
                        const auto& text = texts[t++ % std::size(texts)];
                        MsgboxSetting s;
                        codegen::InitMsgboxSetting(s);
                        s.MsgButtons = buttons;
                        s.MsgIcon = icon;
                        s.MsgDefaultButton = defaultButton;
                        s.MsgModal = modal;
                        s.MsgPrompt = text.prompt;
                        s.MsgTitle = text.title;
                        s.MsgHelpFile = text.helpFile;
                        // Gives neighbouring cases different contexts within 0 to 32767, the
                        // positive range of a VB Integer. The first case gets 37, the second 74,
                        // and the 886th wraps round: 32782 becomes 14.
                        s.MsgHelpContext = static_cast<std::int32_t>(t * 37 % 32768);
                        s.CopyNumber = copy == 0 ? codegen::kTrue : codegen::kFalse;
                        s.OmitDefault = copy == 2 ? codegen::kTrue : codegen::kFalse;
                        const std::optional<std::u16string> code = codegen::MsgboxDeclaration(s);
                        ASSERT_TRUE(code.has_value());
                        // A help file brings its context with it, so a call has three arguments or
                        // five. Only an empty help file counts as none: the texts with a single
                        // space or a bare line break there expect five. The second pass must make
                        // the same choice when it checks the count.
                        cases.push_back(
                            {s, *code, judge.addRun(AsPasted(s, *code), s.MsgHelpFile.empty() ? 3 : 5)});
                    }
                }
            }
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Judged& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        ASSERT_TRUE(v.ran) << Visible(c.code) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u) << Visible(c.code);
        const std::vector<vb_judge::JudgedArgument>& a = v.calls[0].arguments;
        const bool withHelp = !c.setting.MsgHelpFile.empty();
        ASSERT_EQ(a.size(), withHelp ? 5u : 3u) << Visible(c.code);
        EXPECT_EQ(Visible(a[0].text), Visible(AsShown(c.setting.MsgPrompt))) << Visible(c.code);
        const codegen::StyleValue style = *codegen::GetMsgboxParameter(c.setting);
        if (a[1].missing) {
            // Only the omit-default form leaves the style out, and only when it is 0.
            EXPECT_EQ(style, 0) << Visible(c.code);
            EXPECT_NE(c.setting.OmitDefault, codegen::kFalse) << Visible(c.code);
        } else {
            EXPECT_EQ(a[1].text, Decimal(style)) << Visible(c.code);
        }
        EXPECT_EQ(Visible(a[2].text), Visible(AsShown(c.setting.MsgTitle))) << Visible(c.code);
        if (withHelp) {
            EXPECT_EQ(Visible(a[3].text), Visible(AsShown(c.setting.MsgHelpFile)))
                << Visible(c.code);
            EXPECT_EQ(a[4].text, Decimal(c.setting.MsgHelpContext)) << Visible(c.code);
        }
    }
}

// Every combination of the style flags, with the fourth default button too, in
// every copy style: VB's own constants add up to the style value.
TEST(DeclarationJudged, StyleFlagsAddUpInVb) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    std::vector<Judged> cases;
    VbScriptJudge judge;
    // Bit k of `flags` switches on style item k, so the loop passes through every subset of the
    // items: 0 is none of them, and 5 is items 0 and 2.
    for (int flags = 0; flags < (1 << codegen::kStyleItemCount); ++flags) {
        for (std::u16string_view defaultButton : {u"vbDefaultButton1", u"vbDefaultButton4"}) {
            for (int copy = 0; copy < 3; ++copy) {
                MsgboxSetting s;
                codegen::InitMsgboxSetting(s);
                s.MsgPrompt = u"Hi";
                // Alternating the buttons brings in both the statement and the function call. Odd
                // numbers are also those with bit 0 set, so the first style item always comes
                // together with `vbYesNoCancel`.
                s.MsgButtons = flags % 2 == 0 ? u"vbOKOnly" : u"vbYesNoCancel";
                s.MsgDefaultButton = defaultButton;
                for (std::size_t k = 0; k < codegen::kStyleItems.size(); ++k) {
                    // `member` is a pointer to a member, so the flag is set straight in the
                    // setting, without a branch for each item.
                    if (flags & (1 << k)) s.*codegen::kStyleItems[k].member = codegen::kTrue;
                }
                s.CopyNumber = copy == 0 ? codegen::kTrue : codegen::kFalse;
                s.OmitDefault = copy == 2 ? codegen::kTrue : codegen::kFalse;
                const std::u16string code = *codegen::MsgboxDeclaration(s);
                cases.push_back({s, code, judge.addRun(AsPasted(s, code), 3)});
            }
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Judged& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        ASSERT_TRUE(v.ran) << Visible(c.code) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u);
        const vb_judge::JudgedArgument& style = v.calls[0].arguments[1];
        const codegen::StyleValue expected = *codegen::GetMsgboxParameter(c.setting);
        // A style may be left out only when it is 0. With `vbDefaultButton4`, which alone adds
        // 768, a missing style therefore fails.
        EXPECT_TRUE(style.missing ? expected == 0 : style.text == Decimal(expected))
            << Visible(c.code) << " gave " << Visible(style.text);
    }
}

}  // namespace
