/*
 * Checks the text of a MsgBox call wrapped in the If or Select Case block that handles its answer.
 * One table of rows drives two parameterized tests: SettingOf turns a row into a setting, which
 * goes to AnswerSkeleton directly and then through CodeToCopy for Visual Basic, and both must give
 * the row's exact text. Two plain tests cover what the table cannot: a button name that is not
 * known, and reading a skeleton back with ReadMsgboxCall.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <variant>

#include "TestText.h"
#include "codegen/AnswerSkeleton.h"
#include "codegen/CallReader.h"
#include "codegen/CopiedCode.h"

using codegen::AnswerForm;
using codegen::AnswerSkeleton;
using codegen::MsgboxSetting;
using codegen_test::Visible;

namespace {

// How the style argument is written: as a sum (36), as names joined by " + " with the defaults
// spelled out, or as names joined by "+" with the defaults left out. The read-back test casts 0 to
// 2 to this type, so a value added here needs a higher loop bound there.
enum class Copy { Number, Constants, ConstantsOmitDefault };

// Rows are filled by position, so the order of the fields is part of the table. The views own
// nothing; the rows point at literals and at the names in kButtonNames, which outlive them.
struct SkeletonRow {
    std::u16string_view buttons;
    std::u16string_view icon;
    std::u16string_view prompt;
    std::u16string_view title;
    std::u16string_view helpFile;
    Copy copy;
    AnswerForm form;
    std::u16string_view expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the row of a failing
// case, so it must stay in the namespace of SkeletonRow.
void PrintTo(const SkeletonRow& r, std::ostream* os) {
    *os << Visible(r.buttons) << ' ' << static_cast<int>(r.copy) << ' '
        << (r.form == AnswerForm::IfThen ? "If" : "Select") << " -> " << Visible(r.expected);
}

// Starts from the initial setting because a row has no column for the default button or the
// modality; the expected texts count on vbDefaultButton1 and vbApplicationModal there.
MsgboxSetting SettingOf(const SkeletonRow& r) {
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    s.MsgButtons = r.buttons;
    s.MsgIcon = r.icon;
    s.MsgPrompt = r.prompt;
    s.MsgTitle = r.title;
    s.MsgHelpFile = r.helpFile;
    // A context goes with a help file: the row with demo.hlp expects ",12" at the end of its call,
    // and rows without a file expect neither argument.
    s.MsgHelpContext = r.helpFile.empty() ? 0 : 12;
    s.CopyNumber = r.copy == Copy::Number ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = r.copy == Copy::ConstantsOmitDefault ? codegen::kTrue : codegen::kFalse;
    return s;
}

class Skeleton : public ::testing::TestWithParam<SkeletonRow> {};

TEST_P(Skeleton, IsWrittenExactly) {
    const SkeletonRow& r = GetParam();
    const std::optional<std::u16string> text = AnswerSkeleton(SettingOf(r), r.form);
    // Ends the test here when there is no text, since the next line dereferences the optional.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, r.expected) << Visible(*text);
}

TEST_P(Skeleton, IsCopiedAsItIsForVisualBasic) {
    const SkeletonRow& r = GetParam();
    const std::optional<codegen::CopiedCode> code =
        codegen::CodeToCopy(SettingOf(r), codegen::TargetLanguage::VisualBasic, r.form);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(Visible(code->text), Visible(r.expected));
    // Visual Basic takes the whole box, so nothing may be reported as left out, even for the row
    // with a help file.
    EXPECT_TRUE(code->omitted.empty());
}

constexpr auto kIf = AnswerForm::IfThen;
constexpr auto kSelect = AnswerForm::SelectCase;

// Each row runs in both parameterized tests. The numbers are sums of the VB constants: vbYesNo 4 +
// vbQuestion 32 = 36, and vbYesNoCancel 3 + vbExclamation 48 = 51. A CR LF in the prompt is
// expected as a single chr(13).
INSTANTIATE_TEST_SUITE_P(
    Answers, Skeleton,
    ::testing::Values(
        // OK alone: the plain statement, whichever form.
        SkeletonRow{u"vbOKOnly", u"", u"Hello", u"", u"", Copy::Number, kIf,
                    u"msgbox \"Hello\", 0,\"\""},
        SkeletonRow{u"vbOKOnly", u"vbInformation", u"Note", u"Info", u"", Copy::Constants, kSelect,
                    u"msgbox \"Note\", vbOKOnly + vbInformation + vbDefaultButton1 + "
                    u"vbApplicationModal, \"Info\""},
        // The two-button sets.
        SkeletonRow{u"vbYesNo", u"vbQuestion", u"Save changes?", u"Confirm", u"", Copy::Number, kIf,
                    u"If msgbox(\"Save changes?\", 36,\"Confirm\") = vbYes Then\r\n\r\nElse\r\n"
                    u"\r\nEnd If"},
        SkeletonRow{u"vbYesNo", u"vbQuestion", u"Save changes?", u"Confirm", u"", Copy::Number,
                    kSelect,
                    u"Select Case msgbox(\"Save changes?\", 36,\"Confirm\")\r\n    Case vbYes\r\n"
                    u"\r\n    Case vbNo\r\n\r\nEnd Select"},
        SkeletonRow{u"vbOKCancel", u"", u"a", u"", u"", Copy::Constants, kIf,
                    u"If msgbox(\"a\", vbOKCancel + vbDefaultButton1 + vbApplicationModal, \"\") "
                    u"= vbOK Then\r\n\r\nElse\r\n\r\nEnd If"},
        SkeletonRow{u"vbOKCancel", u"", u"a", u"", u"", Copy::Constants, kSelect,
                    u"Select Case msgbox(\"a\", vbOKCancel + vbDefaultButton1 + "
                    u"vbApplicationModal, \"\")\r\n    Case vbOK\r\n\r\n    Case vbCancel\r\n\r\n"
                    u"End Select"},
        SkeletonRow{u"vbRetryCancel", u"vbCritical", u"Disk full", u"Backup", u"",
                    Copy::ConstantsOmitDefault, kIf,
                    u"If msgbox(\"Disk full\", vbRetryCancel+vbCritical, \"Backup\") = vbRetry "
                    u"Then\r\n\r\nElse\r\n\r\nEnd If"},
        SkeletonRow{u"vbRetryCancel", u"", u"Retry?", u"", u"", Copy::ConstantsOmitDefault, kSelect,
                    u"Select Case msgbox(\"Retry?\", vbRetryCancel, \"\")\r\n    Case vbRetry\r\n"
                    u"\r\n    Case vbCancel\r\n\r\nEnd Select"},
        // The three-button sets: Select Case for either form.
        SkeletonRow{u"vbAbortRetryIgnore", u"", u"Copy failed.", u"", u"", Copy::Number, kIf,
                    u"Select Case msgbox(\"Copy failed.\", 2,\"\")\r\n    Case vbAbort\r\n\r\n"
                    u"    Case vbRetry\r\n\r\n    Case vbIgnore\r\n\r\nEnd Select"},
        SkeletonRow{u"vbYesNoCancel", u"vbExclamation", u"Save?", u"", u"", Copy::Number, kSelect,
                    u"Select Case msgbox(\"Save?\", 51,\"\")\r\n    Case vbYes\r\n\r\n"
                    u"    Case vbNo\r\n\r\n    Case vbCancel\r\n\r\nEnd Select"},
        // The call keeps every part of its form: help file, context, line breaks.
        SkeletonRow{u"vbOKCancel", u"vbCritical", u"Disk\r\nerror", u"Error", u"c:\\help\\demo.hlp",
                    Copy::Constants, kIf,
                    u"If msgbox(\"Disk\" & chr(13) & \"error\", vbOKCancel + vbCritical + "
                    u"vbDefaultButton1 + vbApplicationModal,\"Error\", \"c:\\help\\demo.hlp\",12) "
                    u"= vbOK Then\r\n\r\nElse\r\n\r\nEnd If"}));

TEST(Skeleton, UnknownButtonSetGivesNothing) {
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    // Differs from vbOKOnly in case alone, so button names have to match exactly. Both ways of
    // writing the style are tried, as neither may fall back to some default.
    s.MsgButtons = u"vbokonly";
    for (std::int16_t copyNumber : {codegen::kTrue, codegen::kFalse}) {
        s.CopyNumber = copyNumber;
        EXPECT_FALSE(AnswerSkeleton(s, AnswerForm::IfThen).has_value());
        EXPECT_FALSE(AnswerSkeleton(s, AnswerForm::SelectCase).has_value());
    }
}

// The call inside each skeleton is the one Copy Code copies: reading the
// skeleton back gives the setting.
TEST(Skeleton, ReadsBackAsItsSetting) {
    for (std::u16string_view buttons : codegen::kButtonNames) {
        for (int copy = 0; copy < 3; ++copy) {
            for (AnswerForm form : {kIf, kSelect}) {
                // Fills every text field, with a line break in the prompt, so that the call
                // carries all five arguments. The expected text stays empty because SettingOf does
                // not read it.
                SkeletonRow row{buttons,  u"vbQuestion",           u"a\r\nb", u"t",
                                u"h.hlp", static_cast<Copy>(copy), form,      u""};
                const MsgboxSetting s = SettingOf(row);
                const codegen::CallReadResult back =
                    codegen::ReadMsgboxCall(AnswerSkeleton(s, form).value());
                const auto* reading = std::get_if<codegen::CallReading>(&back);
                ASSERT_NE(reading, nullptr) << Visible(buttons) << ' ' << copy;
                // The copy options say how the call was written and are no part of the box it
                // shows, so the reading has them off and they are cleared before comparing.
                MsgboxSetting expected = s;
                expected.CopyNumber = codegen::kFalse;
                expected.OmitDefault = codegen::kFalse;
                EXPECT_EQ(reading->setting, expected) << Visible(buttons) << ' ' << copy;
            }
        }
    }
}

}  // namespace
