// The ChrW option and LibreOffice Basic: the copy for LibreOffice runs there
// and its box gets the very texts, characters outside Windows-1252 included.

#include <gtest/gtest.h>

#include "LibreOfficeJudge.h"
#include "TestText.h"
#include "codegen/CopiedCode.h"

namespace {

TEST(ChrWForLibreOffice, TheCopyRunsThereAndReadsBackEveryCharacter) {
    // The test needs a real LibreOffice to run the copy, so a machine without one reports it as
    // skipped, not failed.
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    // Mixes the hard cases: U+1F600 takes two UTF-16 units, the line break cannot stand inside a
    // literal, and the quotes must be doubled.
    s.MsgPrompt = u"a\u03A9\U0001F600\u4F60\r\n\u2192 \"x\"";
    s.MsgTitle = u"\u2192";
    s.ChrWOutside = codegen::kTrue;
    s.CopyNumber = codegen::kTrue;
    const std::optional<codegen::CopiedCode> code =
        codegen::CodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
    ASSERT_TRUE(code.has_value());
    const judge::Judgement j = judge::RunInLibreOffice({code->text});
    // Checked before outcomes is indexed: one copy was handed over, so its result is outcomes[0].
    ASSERT_TRUE(j.completed) << j.problem;
    ASSERT_TRUE(j.outcomes[0].ran) << judge::Describe(j.outcomes[0]);
    ASSERT_EQ(j.outcomes[0].calls.size(), 1u);
    EXPECT_EQ(j.outcomes[0].calls[0].prompt, codegen_test::AsShown(s.MsgPrompt));
    EXPECT_EQ(j.outcomes[0].calls[0].title, s.MsgTitle);
}

// Control characters, which no literal holds, as chr() items there too.
TEST(ChrWForLibreOffice, ControlCharactersRunThereAsItems) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    // The length is given because the text holds a NUL, at which a plain literal would end after
    // "a". The 7 counts a, NUL, b, bell, escape, tab and c.
    s.MsgPrompt = std::u16string(u"a\0b\a\x1B\tc", 7);
    s.MsgTitle = u"x\x01";
    s.CopyNumber = codegen::kTrue;
    const std::optional<codegen::CopiedCode> code =
        codegen::CodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
    ASSERT_TRUE(code.has_value());
    // The tab stays inside its literal while 0, 7, 27 and 1 become chr() items, and this happens
    // without ChrWOutside being set.
    EXPECT_EQ(codegen_test::Visible(code->text),
              codegen_test::Visible(
                  u"msgbox \"a\" & chr(0) & \"b\" & chr(7) & chr(27) & \"\tc\", 0,\"x\" & chr(1)"));
    const judge::Judgement j = judge::RunInLibreOffice({code->text});
    ASSERT_TRUE(j.completed) << j.problem;
    ASSERT_TRUE(j.outcomes[0].ran) << judge::Describe(j.outcomes[0]);
    ASSERT_EQ(j.outcomes[0].calls.size(), 1u);
    EXPECT_EQ(j.outcomes[0].calls[0].prompt, s.MsgPrompt);
    EXPECT_EQ(j.outcomes[0].calls[0].title, s.MsgTitle);
}

}  // namespace
