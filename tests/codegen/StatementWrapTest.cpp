/*
 * Checks how generated msgbox code is split when it outgrows the editors' limits on line length
 * and on continued lines. Short tests fix the exact limit and the exact break points. Longer ones
 * check that texts too big for one statement are first built up in variables, and that the answer
 * skeletons wrap their call in the same way. The last test runs random texts of up to two million
 * characters through Declaration and Lines, then measures every line and every run of
 * continuations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "TestText.h"
#include "codegen/AnswerSkeleton.h"
#include "codegen/Declaration.h"
#include "codegen/TextConversion.h"

using codegen::MsgboxSetting;
using codegen_test::Repeat;
using codegen_test::Visible;

namespace {

// CopyNumber is on, so the style is written as a short number and the line lengths worked out in
// the rows stay simple. It is set after InitMsgboxSetting, which does not touch that flag.
MsgboxSetting Setting(std::u16string prompt, std::u16string title = u"") {
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = std::move(prompt);
    s.MsgTitle = std::move(title);
    s.CopyNumber = codegen::kTrue;
    return s;
}

// A missing declaration is reported here, and the caller goes on with an empty text instead of
// dereferencing an empty optional.
std::u16string Declaration(const MsgboxSetting& s) {
    const std::optional<std::u16string> text = codegen::MsgboxDeclaration(s);
    EXPECT_TRUE(text.has_value());
    return text.value_or(u"");
}

// Splits at CR LF pairs only. The result has at least one line, even for an empty text, so front()
// and back() may be used on it; a text ending in a line break gives an empty last line.
std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(u"\r\n", at);
        lines.emplace_back(text.substr(at, end == std::u16string_view::npos ? end : end - at));
        if (end == std::u16string_view::npos) return lines;
        at = end + 2;
    }
}

// A line just within the editors' limit stays as it is; one byte more and it is
// written over two. "msgbox " + quote, the text, and `", 0,""` make 15 bytes; a
// character outside Windows-1252 counts two.
TEST(LongLines, TheLimitIsCountedInTheEditorsBytes) {
    // With the 15 bytes around it, a text may take 1008 bytes to reach the limit of 1023. An omega
    // takes two, so 504 fit; an emoji is two UTF-16 units of two bytes each, so 252 fit; a quote
    // is doubled in the literal, so again 504. The euro sign is in Windows-1252 and takes one
    // byte, like the accented e.
    const struct {
        std::u16string prompt;
        bool oneLine;
    } rows[] = {
        {Repeat(u"a", 1008), true},
        {Repeat(u"a", 1009), false},
        {Repeat(u"\u00e9", 1008), true},
        {Repeat(u"\u20ac", 1009), false},
        {Repeat(u"\u03a9", 504), true},
        {Repeat(u"\u03a9", 505), false},
        {Repeat(u"\U0001F600", 252), true},
        {Repeat(u"\U0001F600", 253), false},
        {Repeat(u"\"", 504), true},
        {Repeat(u"\"", 505), false},
    };
    for (const auto& r : rows) {
        const std::u16string text = Declaration(Setting(r.prompt));
        const std::u16string one = u"msgbox " + codegen::ConvertTextForMsgbox(r.prompt) + u", 0,\"\"";
        if (r.oneLine) {
            EXPECT_EQ(text, one) << r.prompt.size();
        } else {
            EXPECT_EQ(Lines(text).size(), 2u) << Visible(text.substr(0, 40));
        }
    }
}

// Where the lines break, exactly.
TEST(LongLines, BreaksBetweenItemsOrInsideALongLiteral) {
    // The opening of the statement is 8 bytes and the closing quote with its continuation 5, so
    // 1010 characters fill a line of 1023. After 1009 there is one byte left: enough for a plain
    // letter, but not for a doubled quote or a surrogate pair, which therefore move to the next
    // line whole.
    const std::u16string a1009 = Repeat(u"a", 1009);
    const struct {
        MsgboxSetting setting;
        std::vector<std::u16string> lines;
    } rows[] = {
        // A run too long for the line: closed, joined, and opened again.
        {Setting(Repeat(u"a", 1100)),
         {u"msgbox \"" + Repeat(u"a", 1010) + u"\" & _",
          u"    \"" + Repeat(u"a", 90) + u"\", 0,\"\""}},
        // After a " & ": the next item moves to the next line whole.
        {Setting(Repeat(u"a", 1000) + u"\r\n" + Repeat(u"b", 50)),
         {u"msgbox \"" + Repeat(u"a", 1000) + u"\" & _",
          u"    chr(13) & \"" + Repeat(u"b", 50) + u"\", 0,\"\""}},
        // Never inside a doubled quote, nor between the halves of a surrogate pair.
        {Setting(a1009 + u"\"" + Repeat(u"a", 100)),
         {u"msgbox \"" + a1009 + u"\" & _", u"    \"\"\"" + Repeat(u"a", 100) + u"\", 0,\"\""}},
        {Setting(a1009 + u"\U0001F600" + Repeat(u"a", 10)),
         {u"msgbox \"" + a1009 + u"\" & _",
          u"    \"\U0001F600" + Repeat(u"a", 10) + u"\", 0,\"\""}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Visible(Declaration(r.setting)), Visible(r.lines[0] + u"\r\n" + r.lines[1]));
    }

    // After an argument's comma, with the separators of the form kept.
    MsgboxSetting s = Setting(u"Hi", Repeat(u"T", 1000));
    // With the constants form the call has parentheses. The title would fit on a line of its own,
    // so it moves there unbroken and is not split to fill up the first line.
    s.MsgButtons = u"vbYesNo";
    s.CopyNumber = codegen::kFalse;
    EXPECT_EQ(Visible(Declaration(s)),
              Visible(u"msgbox(\"Hi\", vbYesNo + vbDefaultButton1 + vbApplicationModal, _\r\n"
                      u"    \"" +
                      Repeat(u"T", 1000) + u"\")"));
    s.MsgHelpFile = u"c:\\help\\demo.hlp";
    s.MsgHelpContext = 12;
    s.MsgTitle = u"T";
    // Now the long prompt comes first and the break falls after its comma. The setting is reused
    // from above, so the button set and the constants form still apply.
    s.MsgPrompt = Repeat(u"m", 1000);
    EXPECT_EQ(Visible(Declaration(s)),
              Visible(u"msgbox(\"" + Repeat(u"m", 1000) + u"\", _\r\n" +
                      u"    vbYesNo + vbDefaultButton1 + vbApplicationModal,\"T\", "
                      u"\"c:\\help\\demo.hlp\",12)"));
}

// Returns the run of continued lines still open at the end, which must be 0 since the last line
// may not ask for another. The longest finished run goes to longest; an open one is not counted
// there, so callers check both values.
std::size_t Continuations(const std::vector<std::u16string>& lines, std::size_t& longest) {
    std::size_t run = 0;
    longest = 0;
    for (const std::u16string& line : lines) {
        if (line.ends_with(u" _")) {
            ++run;
        } else {
            longest = std::max(longest, run);
            run = 0;
        }
    }
    return run;
}

// Texts too long for one statement are built up in variables first.
TEST(LongLines, TextsTooLongForOneStatementAreBuiltUpFirst) {
    // 42000 and 48000 characters. One statement has at most 25 lines of 1023 bytes, about 25500 in
    // all, so neither text can fit into a single call.
    const std::u16string prompt = Repeat(u"Message text. ", 3000);
    const std::u16string title = Repeat(u"Title text. ", 4000);
    const struct {
        MsgboxSetting setting;
        std::u16string_view dim, call;
    } rows[] = {
        {Setting(prompt), u"Dim MsgboxPrompt", u"msgbox MsgboxPrompt, 0,\"\""},
        {Setting(u"Hi", title), u"Dim MsgboxTitle", u"msgbox \"Hi\", 0,MsgboxTitle"},
        {Setting(prompt, title), u"Dim MsgboxPrompt, MsgboxTitle",
         u"msgbox MsgboxPrompt, 0,MsgboxTitle"},
    };
    for (const auto& r : rows) {
        const std::vector<std::u16string> lines = Lines(Declaration(r.setting));
        EXPECT_EQ(Visible(lines.front()), Visible(r.dim));
        EXPECT_EQ(Visible(lines.back()), Visible(r.call));
        std::size_t statements = 0;
        for (const std::u16string& line : lines) {
            // These texts are plain ASCII, so the number of characters is also the number of
            // bytes.
            EXPECT_LE(line.size(), codegen::kMaxLineBytes);
            // Counts the statements that build up the variables. The capital M sets them apart
            // from the call itself, and continued lines are indented, so neither is counted.
            if (line.starts_with(u"Msgbox")) ++statements;
        }
        EXPECT_GT(statements, 2u);
        std::size_t longest = 0;
        EXPECT_EQ(Continuations(lines, longest), 0u);
        EXPECT_LE(longest, codegen::kMaxContinuations);
    }
}

// The answer skeletons write the call through the same routine: the words around
// it stay on its first and last lines.
TEST(LongLines, AnswerSkeletonsWrapTheirCallAsOneStatement) {
    MsgboxSetting s = Setting(Repeat(u"x", 1500));
    s.MsgButtons = u"vbYesNo";
    const std::vector<std::u16string> ifThen =
        Lines(*codegen::AnswerSkeleton(s, codegen::AnswerForm::IfThen));
    ASSERT_EQ(ifThen.size(), 6u);
    EXPECT_TRUE(ifThen[0].starts_with(u"If msgbox(\"xxx")) << Visible(ifThen[0]);
    EXPECT_TRUE(ifThen[0].ends_with(u"\" & _"));
    EXPECT_TRUE(ifThen[1].ends_with(u"xx\", 4,\"\") = vbYes Then")) << Visible(ifThen[1]);
    EXPECT_EQ(ifThen[3], u"Else");

    // Too long for one statement, so the variable has to be declared and filled before Select
    // Case, and the call then fits on a single line.
    s.MsgPrompt = Repeat(u"y", 40000);
    const std::vector<std::u16string> select =
        Lines(*codegen::AnswerSkeleton(s, codegen::AnswerForm::SelectCase));
    EXPECT_EQ(select.front(), u"Dim MsgboxPrompt");
    EXPECT_EQ(select.back(), u"End Select");
    // Searched for rather than indexed, because the number of lines that fill the variable depends
    // on where the text is split.
    EXPECT_NE(std::find(select.begin(), select.end(), u"Select Case msgbox(MsgboxPrompt, 4,\"\")"),
              select.end());
}

// Every physical line within the limit, at most 24 continuations, over random
// texts up to the largest paste the window takes.
TEST(LongLines, EveryLineFitsOverRandomLongTexts) {
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(1023);
    const std::u16string_view pieces[] = {u"word ", u"\"", u"\"\"", u"\r\n", u"\r\n\r\n", u"\u00e9",
                                         u"\u03a9", u"\U0001F600", u"x",  u"\t", u"\u4F60\u597D"};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> weight(0, 99);
    for (std::size_t length : {std::size_t{1000}, std::size_t{5000}, std::size_t{26000},
                               std::size_t{32766}, std::size_t{90000}, std::size_t{2000000}}) {
        for (int n = 0; n < 3; ++n) {
            std::u16string text;
            // Sets how plain this text is: near 0 almost every piece is drawn from the whole list,
            // near 99 almost all are ordinary words.
            const int ordinary = weight(rng);
            while (text.size() < length) {
                text += weight(rng) < ordinary ? pieces[0] : pieces[pick(rng)];
            }
            // The three rounds differ: 0 has a long prompt and a short title, 1 a long title as
            // well, 2 the constants form with a help file. The cut at half the length may fall
            // inside a surrogate pair or a CR LF, so such titles are covered too.
            MsgboxSetting s = Setting(text, n == 1 ? text.substr(0, length / 2) : u"T");
            s.CopyNumber = n == 2 ? codegen::kFalse : codegen::kTrue;
            if (n == 2) s.MsgHelpFile = u"c:\\a.hlp";
            const std::vector<std::u16string> lines = Lines(Declaration(s));
            for (const std::u16string& line : lines) {
                // Measured in the editors' bytes and not with size(), since some pieces take two
                // bytes for each unit. Being fatal, it stops at the first line that is too long
                // instead of reporting thousands.
                ASSERT_LE(codegen::AnsiBytes(line), codegen::kMaxLineBytes) << length;
            }
            std::size_t longest = 0;
            EXPECT_EQ(Continuations(lines, longest), 0u);
            EXPECT_LE(longest, codegen::kMaxContinuations) << length;
        }
    }
}

}  // namespace
