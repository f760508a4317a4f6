/*
 * Puts long texts through the code generators and checks the result twice: first its physical
 * lines against the editors' limits, then, by running it in VBScript, the texts that arrive.
 * RandomText supplies the material and ExpectWithinTheEditorsLimits does the line check before a
 * script is queued. As in a batch, all scripts are queued before the single judge() call, and each
 * Case keeps the index of its verdict. The random generators have fixed seeds, so a failing case
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestText.h"
#include "VbScriptJudge.h"
#include "codegen/AnswerSkeleton.h"
#include "codegen/Declaration.h"

using codegen::MsgboxSetting;
using codegen_test::AsShown;
using codegen_test::Visible;
using vb_judge::VbScriptJudge;

namespace {

struct Case {
    MsgboxSetting setting;
    std::u16string code;
    std::size_t index = 0;
};

// Checks the editors' limits on the code as the judge's code page stores it:
// every physical line at most 1023 bytes, at most 24 continuations a statement.
void ExpectWithinTheEditorsLimits(const std::u16string& code) {
    // The limit counts bytes, not UTF-16 units. No value comes back when a character has no place
    // in the code page, and that fails the check as well.
    const std::optional<std::string> bytes = vb_judge::ToWindows1252(code);
    ASSERT_TRUE(bytes.has_value());
    std::size_t at = 0;
    std::size_t continuations = 0;
    // The <= lets an empty last line through the checks too. For "ab", CR LF, "c" (5 bytes) the
    // lines start at 0 and 4; then at becomes 7 and the loop ends.
    while (at <= bytes->size()) {
        std::size_t end = bytes->find("\r\n", at);
        if (end == std::string::npos) end = bytes->size();
        const std::string_view line(bytes->data() + at, end - at);
        ASSERT_LE(line.size(), 1023u) << "line at byte " << at;
        // Lines are cut at CR LF only, so a lone CR or LF left inside one means a raw break got
        // into the code.
        ASSERT_EQ(line.find('\r'), std::string_view::npos);
        ASSERT_EQ(line.find('\n'), std::string_view::npos);
        // Counts continuations in a row and starts again at the first line without one, since that
        // line ends the statement. 24 continuations allow 25 lines.
        continuations = line.ends_with(" _") ? continuations + 1 : 0;
        ASSERT_LE(continuations, 24u) << "line at byte " << at;
        at = end + 2;
    }
}

// Random texts of the Windows-1252 repertoire, heavy in what has rules of its own.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
    static const std::u16string_view pieces[] = {
        u"word ", u"\"",      u"\"\"",   u"\r\n", u"\r\n\r\n", u"\u00e9", u"\u20ac",
        u"x",     u"\t",      u" & ",    u"_",    u" _",       u"'",      u"chr(13)",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> weight(0, 99);
    // Drawn once for each text: the percentage of plain words. Some texts come out nearly all
    // prose, others nearly all quotes, breaks and underscores.
    const int ordinary = weight(rng);
    std::u16string text;
    while (text.size() < length) text += weight(rng) < ordinary ? pieces[0] : pieces[pick(rng)];
    // Whole pieces are added, so the text may run up to 6 units past the length asked for, the
    // longest piece having 7. A length of 0 gives an empty text.
    return text;
}

// Long random messages and titles in every form: every line within the limits,
// and VB reads back the very texts, style and help file of the setting.
TEST(LongLinesJudged, RandomLongTextsCompileWithinTheLimitsAndReadBack) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<std::size_t> length(900, 70000);
    std::vector<Case> cases;
    VbScriptJudge judge;
    for (int n = 0; n < 36; ++n) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        // The remainders of n mix the choices. For n = 17 that is button set 5, icon 2, defaults
        // left out, a long title, and a help file with the short fixed path.
        s.MsgButtons = codegen::kButtonNames[static_cast<std::size_t>(n) % 6];
        s.MsgIcon = codegen::kIconNames[static_cast<std::size_t>(n / 6) % 5];
        s.CopyNumber = n % 3 == 0 ? codegen::kTrue : codegen::kFalse;
        s.OmitDefault = n % 3 == 2 ? codegen::kTrue : codegen::kFalse;
        // One statement holds at most 25 lines of 1023 bytes, 25575 in all, so the first message
        // and many of the others cannot fit in a single statement.
        s.MsgPrompt = RandomText(rng, n == 0 ? 400000 : length(rng));
        s.MsgTitle = n % 4 == 1 ? RandomText(rng, length(rng)) : u"Title";
        if (n % 5 == 2) {
            s.MsgHelpFile = n % 10 == 2 ? RandomText(rng, length(rng)) : u"c:\\help\\demo.hlp";
            s.MsgHelpContext = n;
        }
        const std::u16string code = *codegen::MsgboxDeclaration(s);
        ExpectWithinTheEditorsLimits(code);
        // A failed ASSERT in the helper only leaves the helper, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        std::u16string pasted = code;
        // The limits were checked above on the code as copied; what is added from here on is only
        // for running it.
        if (s.MsgButtons != codegen::kButtonNames[0]) {
            // Used for its answer, as a function call is.
            const std::size_t call = pasted.rfind(u"msgbox(");
            // The call is the last msgbox( in the code, as statements that build up a long text
            // may come before it. This insertion goes first, because putting the Dim line in front
            // would shift the position just found.
            pasted.insert(call, u"answer = ");
            pasted.insert(0, u"Dim answer\r\n");
        }
        cases.push_back({s, code, judge.addRun(pasted, s.MsgHelpFile.empty() ? 3 : 5)});
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Case& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        ASSERT_TRUE(v.ran) << Visible(c.code.substr(0, 400)) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u);
        const auto& a = v.calls[0].arguments;
        ASSERT_EQ(a.size(), c.setting.MsgHelpFile.empty() ? 3u : 5u);
        // Compared as a plain truth value, so that a failure prints the start of the code and not
        // two texts of many thousand characters.
        EXPECT_TRUE(a[0].text == AsShown(c.setting.MsgPrompt)) << Visible(c.code.substr(0, 400));
        const codegen::StyleValue style = *codegen::GetMsgboxParameter(c.setting);
        EXPECT_TRUE(a[1].missing ? style == 0 : a[1].text == codegen_test::Decimal(style));
        EXPECT_TRUE(a[2].text == AsShown(c.setting.MsgTitle));
        if (a.size() == 5) {
            EXPECT_TRUE(a[3].text == AsShown(c.setting.MsgHelpFile));
            EXPECT_EQ(a[4].text, codegen_test::Decimal(c.setting.MsgHelpContext));
        }
    }
}

// The answer skeletons' long calls compile and read back too.
TEST(LongLinesJudged, LongAnswerSkeletonsCompile) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    std::mt19937 rng(4);
    VbScriptJudge judge;
    std::vector<Case> cases;
    // The shorter length is more than one line can hold, the longer more than one statement can,
    // so both ways of splitting occur inside a skeleton.
    for (std::size_t length : {std::size_t{3000}, std::size_t{60000}}) {
        for (std::u16string_view buttons : {u"vbYesNo", u"vbYesNoCancel"}) {
            for (auto form : {codegen::AnswerForm::IfThen, codegen::AnswerForm::SelectCase}) {
                MsgboxSetting s;
                codegen::InitMsgboxSetting(s);
                s.MsgButtons = buttons;
                s.MsgPrompt = RandomText(rng, length);
                const std::u16string code = *codegen::AnswerSkeleton(s, form);
                ExpectWithinTheEditorsLimits(code);
                cases.push_back({s, code, judge.addRun(code, 3)});
            }
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Case& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        ASSERT_TRUE(v.ran) << Visible(c.code.substr(0, 300)) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u);
        EXPECT_TRUE(v.calls[0].arguments[0].text == AsShown(c.setting.MsgPrompt));
    }
}

// With the ChrW option the code is all Windows-1252 whatever the texts hold
// (the judge reads nothing else), stays within the limits when long, and VB
// reads back the very texts, ChrW items and surrogate pairs included.
TEST(LongLinesJudged, ChrWTextsAreWindows1252AndReadBack) {
    if (const std::optional<std::string> why = VbScriptJudge::Unavailable()) GTEST_SKIP() << *why;
    // None of these fits Windows-1252: U+0081 is a code the page leaves undefined, and U+1F600
    // takes two UTF-16 units, which must both arrive and in order.
    static const std::u16string_view wide[] = {u"\u4F60\u597D", u"\u03A9", u"\u2192",
                                               u"\U0001F600",    u"\u0081", u"\uFFFD"};
    std::mt19937 rng(1252);
    std::uniform_int_distribution<std::size_t> pickWide(0, std::size(wide) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<Case> cases;
    VbScriptJudge judge;
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{300},
                               std::size_t{1500}, std::size_t{9000}, std::size_t{40000}}) {
        for (int n = 0; n < 3; ++n) {
            std::u16string text = RandomText(rng, length);
            std::u16string mixed;
            // RandomText holds no surrogate pairs, so going unit by unit splits none. A wide
            // character may land between the CR and LF of a break, which then counts as two
            // breaks.
            for (char16_t c : text) {
                mixed += c;
                // n sets the share: none for 0, about one in ten for 1, two in ten for 2. An empty
                // text stays empty, as additions only follow a character.
                if (percent(rng) < 10 * n) mixed += wide[pickWide(rng)];
            }
            MsgboxSetting s;
            codegen::InitMsgboxSetting(s);
            s.ChrWOutside = codegen::kTrue;
            s.CopyNumber = n == 1 ? codegen::kFalse : codegen::kTrue;
            s.MsgPrompt = mixed;
            // The title has a wide character in every case, so even the messages without any come
            // with ChrW items in the same call.
            s.MsgTitle = std::u16string(wide[static_cast<std::size_t>(n)]) + u" title";
            const std::u16string code = *codegen::MsgboxDeclaration(s);
            // This is also where the code is shown to be all Windows-1252, since the conversion
            // inside fails on anything else.
            ExpectWithinTheEditorsLimits(code);
            if (HasFatalFailure()) return;
            cases.push_back({s, code, judge.addRun(code, 3)});
        }
    }
    const std::vector<vb_judge::Verdict> verdicts = judge.judge();
    for (const Case& c : cases) {
        const vb_judge::Verdict& v = verdicts[c.index];
        ASSERT_TRUE(v.ran) << Visible(c.code.substr(0, 400)) << ": " << v.error;
        ASSERT_EQ(v.calls.size(), 1u);
        EXPECT_TRUE(v.calls[0].arguments[0].text == AsShown(c.setting.MsgPrompt))
            << Visible(c.code.substr(0, 400));
        // The title has no line break, so it must come back exactly as set.
        EXPECT_EQ(Visible(v.calls[0].arguments[2].text), Visible(c.setting.MsgTitle));
    }
}

}  // namespace
