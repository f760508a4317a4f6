/*
 * Follows four message box flags (help, foreground, right and right-to-left) through the code
 * generator. Each test builds its settings with one helper and then takes one route: into the
 * numeric style and back through decoding, into the copied declaration in three notations, or into
 * the LibreOffice copy, which also reports what it dropped. The expected sums and texts are
 * written out by hand, so a changed value, order or blank in the output shows up as a failed row.
 */
#include <gtest/gtest.h>

#include "TestText.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"

using codegen::MsgboxSetting;
using codegen::StyleValue;
using codegen_test::Visible;

namespace {

// The rows name these fields in designated initializers, which C++ accepts only in declaration
// order, so reordering the fields breaks rows such as {.help = true, .rtl = true}.
struct Flags {
    bool help = false, foreground = false, right = false, rtl = false;
};

// The default arguments are the names that add 0 to the style, so a row spells out only what it
// changes.
MsgboxSetting With(Flags f, std::u16string_view buttons = u"vbOKOnly",
                   std::u16string_view defaultButton = u"vbDefaultButton1") {
    MsgboxSetting s;
    // This has to come before the assignments: it resets the button and flag fields, and would
    // wipe them if it ran last.
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = u"Hi";
    s.MsgButtons = buttons;
    s.MsgDefaultButton = defaultButton;
    s.MsgHelpButton = f.help ? codegen::kTrue : codegen::kFalse;
    s.MsgSetForeground = f.foreground ? codegen::kTrue : codegen::kFalse;
    s.MsgRight = f.right ? codegen::kTrue : codegen::kFalse;
    s.MsgRtlReading = f.rtl ? codegen::kTrue : codegen::kFalse;
    return s;
}

// Each flag adds its value to the 32-bit style value; the fourth default button 768.
TEST(StyleFlags, AddTheirValuesToTheStyle) {
    // The single-flag rows pin each value on its own, and the combined rows show that the values
    // add up beside the button set and the default button. The last one gives 5 + 512 + 16384 +
    // 1048576 = 1065477.
    const struct {
        MsgboxSetting setting;
        StyleValue style;
    } rows[] = {
        {With({}), 0},
        {With({.help = true}), 16384},
        {With({.foreground = true}), 65536},
        {With({.right = true}), 524288},
        {With({.rtl = true}), 1048576},
        {With({}, u"vbOKOnly", u"vbDefaultButton4"), 768},
        {With({true, true, true, true}, u"vbYesNoCancel", u"vbDefaultButton4"),
         3 + 768 + 16384 + 65536 + 524288 + 1048576},
        {With({.help = true, .rtl = true}, u"vbRetryCancel", u"vbDefaultButton3"),
         5 + 512 + 16384 + 1048576},
    };
    // The result is compared without being dereferenced, so a setting that yields no style fails
    // its row instead of being read.
    for (const auto& r : rows) EXPECT_EQ(codegen::GetMsgboxParameter(r.setting), r.style);

    MsgboxSetting s = With({true, true, true, true}, u"vbYesNo", u"vbDefaultButton4");
    s.MsgIcon = u"vbQuestion";
    s.MsgModal = u"vbSystemModal";
    EXPECT_EQ(codegen::GetMsgboxParameter(s), 4 + 32 + 768 + 4096 + 16384 + 65536 + 524288 + 1048576);
    // Decoding the sum 1659684 has to give back every part that went into it, which also shows
    // that no two parts share a bit.
    const codegen::DecodedStyle decoded = codegen::DecodeStyle(*codegen::GetMsgboxParameter(s));
    EXPECT_EQ(decoded.buttons, codegen::ButtonSet::YesNo);
    EXPECT_EQ(decoded.icon, codegen::Icon::Question);
    // The decoded default button counts from zero: the fourth button, 768 = 3 * 256, comes back as
    // 3.
    EXPECT_EQ(decoded.defaultButton, 3);
    EXPECT_TRUE(decoded.systemModal && decoded.helpButton && decoded.setForeground &&
                decoded.right && decoded.rtlReading);
    // 4643 is 3 + 32 + 512 + 4096, a style with none of the four flags, so decoding must not
    // report one.
    const codegen::DecodedStyle plain = codegen::DecodeStyle(4643);
    EXPECT_FALSE(plain.helpButton || plain.setForeground || plain.right || plain.rtlReading);

    // A reset clears them, and keeps the copy options.
    s.OmitDefault = s.CopyNumber = s.ChrWOutside = codegen::kTrue;
    codegen::InitMsgboxSetting(s);
    // The style was 1659684 before the reset, so 0 shows that the buttons, icon, default button
    // and modality went back too, not just the flags.
    EXPECT_EQ(codegen::GetMsgboxParameter(s), 0);
    // An OR is 0 only if every operand is 0, so one flag left set would fail this.
    EXPECT_EQ(s.MsgHelpButton | s.MsgSetForeground | s.MsgRight | s.MsgRtlReading, 0);
    EXPECT_EQ(s.OmitDefault & s.CopyNumber & s.ChrWOutside, codegen::kTrue);
}

// The copied code: the number adds them, the constants name the set ones after
// the modality, " + " apart in the full form, "+" when defaults are left out.
TEST(StyleFlags, AreCopiedInEveryStyle) {
    enum Copy { Number, Constants, Omit };
    // The vbOKOnly rows expect a statement without parentheses and the vbYesNo rows a call with
    // them. Spacing is part of the expected text: the number is followed by a bare comma, the
    // constants by a comma and a blank.
    const struct {
        MsgboxSetting setting;
        Copy copy;
        std::u16string_view text;
    } rows[] = {
        {With({.help = true}), Number, u"msgbox \"Hi\", 16384,\"\""},
        {With({.help = true}), Constants,
         u"msgbox \"Hi\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + vbMsgBoxHelpButton, "
         u"\"\""},
        {With({.help = true}), Omit, u"msgbox \"Hi\", vbMsgBoxHelpButton, \"\""},
        {With({true, true, true, true}, u"vbYesNo", u"vbDefaultButton4"), Number,
         u"msgbox(\"Hi\", 1655556,\"\")"},
        {With({true, true, true, true}, u"vbYesNo", u"vbDefaultButton4"), Constants,
         u"msgbox(\"Hi\", vbYesNo + vbDefaultButton4 + vbApplicationModal + vbMsgBoxHelpButton + "
         u"vbMsgBoxSetForeground + vbMsgBoxRight + vbMsgBoxRtlReading, \"\")"},
        {With({true, true, true, true}, u"vbYesNo", u"vbDefaultButton4"), Omit,
         u"msgbox(\"Hi\", vbYesNo+vbDefaultButton4+vbMsgBoxHelpButton+vbMsgBoxSetForeground+"
         u"vbMsgBoxRight+vbMsgBoxRtlReading, \"\")"},
        {With({.foreground = true, .rtl = true}), Omit,
         u"msgbox \"Hi\", vbMsgBoxSetForeground+vbMsgBoxRtlReading, \"\""},
        {With({.right = true}), Constants,
         u"msgbox \"Hi\", vbOKOnly + vbDefaultButton1 + vbApplicationModal + vbMsgBoxRight, \"\""},
    };
    // Each row is taken by value because the table is const and the copy options are still to be
    // set on its setting.
    for (auto r : rows) {
        // Number and Omit each switch on one option, and Constants is what results when both are
        // off.
        r.setting.CopyNumber = r.copy == Number ? codegen::kTrue : codegen::kFalse;
        r.setting.OmitDefault = r.copy == Omit ? codegen::kTrue : codegen::kFalse;
        EXPECT_EQ(Visible(*codegen::MsgboxDeclaration(r.setting)), Visible(r.text));
    }
}

// LibreOffice Basic has none of them: the copy for it leaves them out and says so.
TEST(StyleFlags, AreLeftOutForLibreOffice) {
    using codegen::LibreOfficeOmission;
    // The right flag is reported as HighStyles, not under its own name, and where both omissions
    // occur HighStyles comes first; the vector comparison checks that order too.
    const struct {
        Flags flags;
        std::vector<LibreOfficeOmission> omitted;
    } rows[] = {
        {{}, {}},
        {{.help = true}, {LibreOfficeOmission::HelpButton}},
        {{.right = true}, {LibreOfficeOmission::HighStyles}},
        {{true, true, true, true},
         {LibreOfficeOmission::HighStyles, LibreOfficeOmission::HelpButton}},
    };
    for (const auto& r : rows) {
        MsgboxSetting s = With(r.flags, u"vbYesNo");
        // With the number notation each row has the same text: vbYesNo gives 4, and a flag that
        // slipped through would change it, for example to 16388 for help.
        s.CopyNumber = codegen::kTrue;
        const std::optional<codegen::CopiedCode> code =
            codegen::CodeToCopy(s, codegen::TargetLanguage::LibreOfficeBasic);
        // An ASSERT, because the lines after it dereference the result.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(Visible(code->text), Visible(u"msgbox(\"Hi\", 4,\"\")"));
        EXPECT_EQ(code->omitted, r.omitted);
    }
}

}  // namespace
