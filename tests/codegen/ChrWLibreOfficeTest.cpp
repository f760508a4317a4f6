// The ChrW option and LibreOffice Basic: the copy for LibreOffice runs there
// and its box gets the very texts, characters outside Windows-1252 included.

#include <gtest/gtest.h>

#include "LibreOfficeJudge.h"
#include "TestText.h"
#include "codegen/CopiedCode.h"

namespace {

TEST(ChrWForLibreOffice, TheCopyRunsThereAndReadsBackEveryCharacter) {
    if (!judge::LibreOfficeInstalled()) GTEST_SKIP() << judge::kNotInstalled;
    codegen::MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = u"a\u03A9\U0001F600\u4F60\r\n\u2192 \"x\"";
    s.MsgTitle = u"\u2192";
    s.ChrWOutside = codegen::kTrue;
    s.CopyNumber = codegen::kTrue;
    const std::optional<codegen::CopiedCode> code =
        codegen::CodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
    ASSERT_TRUE(code.has_value());
    const judge::Judgement j = judge::RunInLibreOffice({code->text});
    ASSERT_TRUE(j.completed) << j.problem;
    ASSERT_TRUE(j.outcomes[0].ran) << judge::Describe(j.outcomes[0]);
    ASSERT_EQ(j.outcomes[0].calls.size(), 1u);
    EXPECT_EQ(j.outcomes[0].calls[0].prompt, codegen_test::AsShown(s.MsgPrompt));
    EXPECT_EQ(j.outcomes[0].calls[0].title, s.MsgTitle);
}

}  // namespace
