/*
 * Checks the Visual Basic msgbox source text that codegen builds from a message box setting,
 * comparing it character for character. The table rows are turned into settings by one helper and
 * run through two parameterised tests, one calling MsgboxDeclaration directly and one going
 * through CodeToCopy. The plain tests below them cover what a fixed table shows less well: reading
 * a quoted path back as its value, refusing unknown button names, the constant expression by
 * itself, and the ChrW option. Settings are reset with InitMsgboxSetting before fields are filled
 * in, because several expected texts rely on the values it leaves in the untouched fields.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TestText.h"
#include "VbExpressionEvaluator.h"
#include "codegen/CopiedCode.h"
#include "codegen/Declaration.h"

using codegen::MsgboxDeclaration;
using codegen::MsgboxSetting;
using codegen_test::Visible;

namespace {

// How the style argument is written: as one number, as constant names joined by " + ", or as only
// the names that differ from the defaults, joined by "+" without spaces.
enum class Copy { Number, Constants, ConstantsOmitDefault };

// One setting and the exact text it must produce. The fields are views that own nothing, so a row
// must be built from literals or other storage that lives for the whole run.
struct DeclarationRow {
    std::u16string_view prompt;
    std::u16string_view title;
    // Besides its share of the style, this picks the form: exactly vbOKOnly gives a statement,
    // while another name gives a call in parentheses. The match is case-sensitive, so vbokonly
    // written with constants comes out as a call.
    std::u16string_view buttons;
    // Empty means no icon, which adds nothing to the number and no name to the constant list.
    std::u16string_view icon;
    std::u16string_view defaultButton;
    std::u16string_view modal;
    std::u16string_view helpFile;
    // Reaches the text only when helpFile is not empty. A row with context 7 and no help file
    // still expects msgbox "Hello", 0,"" with no trace of the 7.
    std::int32_t helpContext;
    Copy copy;
    std::u16string_view expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as DeclarationRow. It makes a failing row readable; the copy mode shows as 0, 1 or 2
// in the order of the enum, since a scoped enum has no stream operator of its own.
void PrintTo(const DeclarationRow& r, std::ostream* os) {
    *os << '[' << Visible(r.prompt) << '|' << Visible(r.title) << '|' << Visible(r.buttons) << '|'
        << Visible(r.icon) << '|' << Visible(r.defaultButton) << '|' << Visible(r.modal) << '|'
        << Visible(r.helpFile) << '|' << r.helpContext << '|' << static_cast<int>(r.copy) << "] -> "
        << Visible(r.expected);
}

// The omit-default choice is a separate parameter, not read from r.copy, so that a number row can
// be tried with it both on and off.
MsgboxSetting SettingOf(const DeclarationRow& r, bool omitDefault) {
    MsgboxSetting s;
    // Must come before the assignments, as it would otherwise overwrite the row's values.
    codegen::InitMsgboxSetting(s);
    s.MsgPrompt = r.prompt;
    s.MsgTitle = r.title;
    s.MsgButtons = r.buttons;
    s.MsgIcon = r.icon;
    s.MsgDefaultButton = r.defaultButton;
    s.MsgModal = r.modal;
    s.MsgHelpFile = r.helpFile;
    s.MsgHelpContext = r.helpContext;
    // Both copy options are set explicitly, because a reset leaves copy options as they were and
    // cannot be relied on to choose them.
    s.CopyNumber = r.copy == Copy::Number ? codegen::kTrue : codegen::kFalse;
    s.OmitDefault = omitDefault ? codegen::kTrue : codegen::kFalse;
    return s;
}

// Holds no state; it only carries the row type. Each row of the three instantiations below runs
// through both TEST_P bodies. Those suites get the instantiation name as a prefix, such as
// Table/Declaration, which keeps them apart from the plain TEST(Declaration, ...) cases.
class Declaration : public ::testing::TestWithParam<DeclarationRow> {};

// Spacing is part of the expectation and differs by form. The number is followed by a comma and no
// space, constants without a help file have a space before the title, and a call with constants
// and a help file has none before the title but one before the path.
TEST_P(Declaration, IsWrittenExactly) {
    const DeclarationRow& r = GetParam();
    if (r.copy == Copy::Number) {
        // With the style as a number the omit-default choice has nothing to leave out.
        for (bool omit : {false, true}) {
            const std::optional<std::u16string> text = MsgboxDeclaration(SettingOf(r, omit));
            // Stops the test here, since reading the text from an empty optional below would be
            // undefined behaviour.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(Visible(*text), Visible(r.expected)) << "omit default " << omit;
        }
    } else {
        const std::optional<std::u16string> text =
            MsgboxDeclaration(SettingOf(r, r.copy == Copy::ConstantsOmitDefault));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(Visible(*text), Visible(r.expected));
    }
}

// Copy Code's text with Visual Basic chosen is this same line, and leaves nothing out.
TEST_P(Declaration, IsCopiedAsItIsForVisualBasic) {
    const DeclarationRow& r = GetParam();
    // A number row passes false here; the test above already shows that the flag makes no
    // difference to it.
    const MsgboxSetting s = SettingOf(r, r.copy == Copy::ConstantsOmitDefault);
    const std::optional<codegen::CopiedCode> code =
        codegen::CodeToCopy(s, codegen::TargetLanguage::VisualBasic);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(Visible(code->text), Visible(r.expected));
    EXPECT_TRUE(code->omitted.empty());
    EXPECT_FALSE(code->longMessage);
    EXPECT_EQ(codegen::LibreOfficeNotice(*code), u"");
}

// In Visual Basic these three constants are all 0, so together with no icon they give style 0.
// Other rows are sums: vbOKCancel 1, vbCritical 16, vbDefaultButton2 256 and vbSystemModal 4096
// make 4369. These are also the names that omitting defaults leaves out, so with all three nothing
// remains and the argument stays blank, as in msgbox "Hello", , "".
constexpr std::u16string_view kOk = u"vbOKOnly";
constexpr std::u16string_view kDb1 = u"vbDefaultButton1";
constexpr std::u16string_view kApp = u"vbApplicationModal";
// The expected texts spell this path out again, so a change here has to be made in those rows too.
constexpr std::u16string_view kDemo = u"c:\\help\\demo.hlp";

// The eight forms: statement or call, without or with help file, number or constants.
INSTANTIATE_TEST_SUITE_P(
    Table, Declaration,
    ::testing::Values(
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"", 0, Copy::Number,
                       u"msgbox \"Hello\", 0,\"\""},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"", 0, Copy::Constants,
                       u"msgbox \"Hello\", vbOKOnly + vbDefaultButton1 + vbApplicationModal, \"\""},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"", 0, Copy::ConstantsOmitDefault,
                       u"msgbox \"Hello\", , \"\""},
        DeclarationRow{u"Hello", u"", kOk, u"", u"vbDefaultButton3", kApp, u"", 0, Copy::Number,
                       u"msgbox \"Hello\", 512,\"\""},
        DeclarationRow{u"Hello", u"", kOk, u"", u"vbDefaultButton3", kApp, u"", 0,
                       Copy::ConstantsOmitDefault, u"msgbox \"Hello\", vbDefaultButton3, \"\""},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, u"vbSystemModal", u"", 0,
                       Copy::ConstantsOmitDefault, u"msgbox \"Hello\", vbSystemModal, \"\""},
        DeclarationRow{u"Save changes?", u"Confirm", u"vbYesNo", u"vbQuestion", kDb1, kApp, u"", 0,
                       Copy::Number, u"msgbox(\"Save changes?\", 36,\"Confirm\")"},
        DeclarationRow{u"Save changes?", u"Confirm", u"vbYesNo", u"vbQuestion", kDb1, kApp, u"", 0,
                       Copy::Constants,
                       u"msgbox(\"Save changes?\", vbYesNo + vbQuestion + vbDefaultButton1 + "
                       u"vbApplicationModal, \"Confirm\")"},
        DeclarationRow{u"Save changes?", u"Confirm", u"vbYesNo", u"vbQuestion", kDb1, kApp, u"", 0,
                       Copy::ConstantsOmitDefault,
                       u"msgbox(\"Save changes?\", vbYesNo+vbQuestion, \"Confirm\")"},
        DeclarationRow{u"Retry?", u"", u"vbRetryCancel", u"", kDb1, kApp, u"", 0,
                       Copy::ConstantsOmitDefault, u"msgbox(\"Retry?\", vbRetryCancel, \"\")"},
        DeclarationRow{u"Disk error", u"Error", u"vbOKCancel", u"vbCritical", u"vbDefaultButton2",
                       u"vbSystemModal", kDemo, 12, Copy::Number,
                       u"msgbox(\"Disk error\", 4369,\"Error\",\"c:\\help\\demo.hlp\",12)"},
        DeclarationRow{u"Disk error", u"Error", u"vbOKCancel", u"vbCritical", u"vbDefaultButton2",
                       u"vbSystemModal", kDemo, 12, Copy::Constants,
                       u"msgbox(\"Disk error\", vbOKCancel + vbCritical + vbDefaultButton2 + "
                       u"vbSystemModal,\"Error\", \"c:\\help\\demo.hlp\",12)"},
        DeclarationRow{u"Disk error", u"Error", u"vbOKCancel", u"vbCritical", u"vbDefaultButton2",
                       u"vbSystemModal", kDemo, 12, Copy::ConstantsOmitDefault,
                       u"msgbox(\"Disk error\", vbOKCancel+vbCritical+vbDefaultButton2+"
                       u"vbSystemModal,\"Error\", \"c:\\help\\demo.hlp\",12)"},
        DeclarationRow{u"Note", u"Info", kOk, u"vbInformation", kDb1, kApp, kDemo, 0, Copy::Number,
                       u"msgbox \"Note\", 64,\"Info\",\"c:\\help\\demo.hlp\",0"},
        DeclarationRow{u"Note", u"Info", kOk, u"vbInformation", kDb1, kApp, kDemo, 0,
                       Copy::Constants,
                       u"msgbox \"Note\", vbOKOnly + vbInformation + vbDefaultButton1 + "
                       u"vbApplicationModal, \"Info\", \"c:\\help\\demo.hlp\",0"},
        DeclarationRow{u"Note", u"Info", kOk, u"vbInformation", kDb1, kApp, kDemo, 0,
                       Copy::ConstantsOmitDefault,
                       u"msgbox \"Note\", vbInformation, \"Info\", \"c:\\help\\demo.hlp\",0"},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, kDemo, 7, Copy::ConstantsOmitDefault,
                       u"msgbox \"Hello\", , \"\", \"c:\\help\\demo.hlp\",7"},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"", 7, Copy::Number,
                       u"msgbox \"Hello\", 0,\"\""},
        DeclarationRow{u"Line one\r\nLine two", u"", kOk, u"", kDb1, kApp, u"", 0, Copy::Number,
                       u"msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"\""}));

// Further settings the forms must hold for: a blank help file still selects the
// forms with help, an empty help file drops the context whatever it is, the
// title is converted like the message, and without the number no name is checked.
INSTANTIATE_TEST_SUITE_P(
    MoreForms, Declaration,
    ::testing::Values(
        DeclarationRow{u"Hi", u"", kOk, u"", kDb1, kApp, u" ", 3, Copy::Number,
                       u"msgbox \"Hi\", 0,\"\",\" \",3"},
        DeclarationRow{u"Hi", u"", u"vbYesNo", u"", kDb1, kApp, u"a.hlp", 32767,
                       Copy::ConstantsOmitDefault,
                       u"msgbox(\"Hi\", vbYesNo,\"\", \"a.hlp\",32767)"},
        DeclarationRow{u"Hi", u"", u"vbYesNo", u"", kDb1, kApp, u"", 32767,
                       Copy::ConstantsOmitDefault, u"msgbox(\"Hi\", vbYesNo, \"\")"},
        DeclarationRow{u"Hi", u"", u"vbAbortRetryIgnore", u"", kDb1, kApp, u"a.hlp", 5,
                       Copy::Number, u"msgbox(\"Hi\", 2,\"\",\"a.hlp\",5)"},
        DeclarationRow{u"Hi", u"", u"vbYesNoCancel", u"vbExclamation", u"vbDefaultButton3", kApp,
                       u"a.hlp", 5, Copy::Constants,
                       u"msgbox(\"Hi\", vbYesNoCancel + vbExclamation + vbDefaultButton3 + "
                       u"vbApplicationModal,\"\", \"a.hlp\",5)"},
        DeclarationRow{u"\"Quoted\"", u"Two\r\nlines", kOk, u"", kDb1, kApp, u"", 0, Copy::Number,
                       u"msgbox \"\"\"Quoted\"\"\", 0,\"Two\" & chr(13) & \"lines\""},
        DeclarationRow{u"", u"", kOk, u"", kDb1, kApp, u"", 0, Copy::Number,
                       u"msgbox \"\", 0,\"\""},
        DeclarationRow{u"Hi", u"", u"vbokonly", u"vbStrange", u"vbDefaultButton9", u"vbModal", u"",
                       0, Copy::Constants,
                       u"msgbox(\"Hi\", vbokonly + vbStrange + vbDefaultButton9 + vbModal, \"\")"},
        DeclarationRow{u"Hi", u"", u"vbokonly", u"", kDb1, kApp, u"", 0, Copy::ConstantsOmitDefault,
                       u"msgbox(\"Hi\", vbokonly, \"\")"}));

// A quote in the help file path is doubled, so the path stays one string literal.
INSTANTIATE_TEST_SUITE_P(
    QuotedHelpFile, Declaration,
    ::testing::Values(
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"c:\\my \"docs\"\\a.hlp", 0,
                       Copy::Number, u"msgbox \"Hello\", 0,\"\",\"c:\\my \"\"docs\"\"\\a.hlp\",0"},
        DeclarationRow{u"Hello", u"", u"vbYesNo", u"", kDb1, kApp, u"\"", 4,
                       Copy::ConstantsOmitDefault, u"msgbox(\"Hello\", vbYesNo,\"\", \"\"\"\",4)"},
        DeclarationRow{u"Hello", u"", kOk, u"", kDb1, kApp, u"a\"), 1, (\"b", 0, Copy::Constants,
                       u"msgbox \"Hello\", vbOKOnly + vbDefaultButton1 + vbApplicationModal, \"\", "
                       u"\"a\"\"), 1, (\"\"b\",0"}));

// Instead of comparing with a prepared literal, this cuts the help file argument out of the
// generated line and evaluates it as a Visual Basic string expression, which must give the path
// back. A path of one quote, for example, is written as four quotes and has to read back as one.
TEST(Declaration, HelpFileArgumentReadsBackAsThePath) {
    for (std::u16string_view path : {u"c:\\help\\demo.hlp", u"c:\\my \"docs\"\\a.hlp", u"\"",
                                     u"\"\"x\"\"", u"a\"), 1, (\"b"}) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        s.MsgPrompt = u"Hello";
        s.MsgHelpFile = path;
        s.MsgHelpContext = 9;
        s.CopyNumber = codegen::kTrue;
        const std::optional<std::u16string> text = MsgboxDeclaration(s);
        ASSERT_TRUE(text.has_value());
        // Title, buttons, default button and modality are left as the reset set them, and this
        // prefix depends on that: an empty title and style 0 in the statement form.
        const std::u16string_view prefix = u"msgbox \"Hello\", 0,\"\",";
        const std::u16string_view suffix = u",9";
        // Checked before the suffix, so the text is known to be long enough for the subtraction in
        // the next check not to wrap around.
        ASSERT_EQ(text->substr(0, prefix.size()), prefix);
        ASSERT_EQ(text->substr(text->size() - suffix.size()), suffix);
        // The argument is found by cutting known lengths off both ends, not by searching for
        // commas or quotes, because the last path contains both.
        const std::u16string_view argument = std::u16string_view(*text).substr(
            prefix.size(), text->size() - prefix.size() - suffix.size());
        EXPECT_EQ(vb_oracle::EvaluateVbStringExpression(argument), std::u16string(path))
            << Visible(*text);
    }
}

// The number needs a recognised button set, and the name must match exactly: different case, an
// empty name and a trailing space all yield no text. The same vbokonly is accepted in the table
// when constants are written, as the name is then copied without being looked up.
TEST(Declaration, UnrecognisedButtonSetWithNumberGivesNothing) {
    for (std::u16string_view name : {u"vbokonly", u"VBYESNO", u"", u"vbYesNo "}) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        s.MsgPrompt = u"Hello";
        s.MsgButtons = name;
        s.CopyNumber = codegen::kTrue;
        EXPECT_EQ(MsgboxDeclaration(s), std::nullopt) << Visible(name);
        // The second pass repeats the check for the forms with a help file.
        s.MsgHelpFile = u"a.hlp";
        EXPECT_EQ(MsgboxDeclaration(s), std::nullopt) << Visible(name);
    }
}

// Calls ConstantExpression directly, so an empty result is visible as such and not as a gap
// between commas. With omission on, vbOKOnly, vbCritical, vbDefaultButton1 and vbSystemModal
// shrink to vbCritical+vbSystemModal.
TEST(ConstantExpression, OmitsExactlyTheDefaults) {
    const struct {
        std::u16string_view buttons, icon, defaultButton, modal;
        std::int16_t omit;
        std::u16string_view expected;
    } rows[] = {
        {kOk, u"", kDb1, kApp, codegen::kTrue, u""},
        {kOk, u"", kDb1, kApp, codegen::kFalse,
         u"vbOKOnly + vbDefaultButton1 + vbApplicationModal"},
        {u"vbRetryCancel", u"vbInformation", u"vbDefaultButton3", u"vbSystemModal", codegen::kTrue,
         u"vbRetryCancel+vbInformation+vbDefaultButton3+vbSystemModal"},
        {kOk, u"vbCritical", kDb1, u"vbSystemModal", codegen::kTrue, u"vbCritical+vbSystemModal"},
        {kOk, u"", u"vbDefaultButton2", u"vbSystemModal", codegen::kTrue,
         u"vbDefaultButton2+vbSystemModal"},
        {u"vbYesNo", u"", kDb1, kApp, codegen::kFalse,
         u"vbYesNo + vbDefaultButton1 + vbApplicationModal"},
    };
    for (const auto& r : rows) {
        MsgboxSetting s;
        codegen::InitMsgboxSetting(s);
        s.MsgButtons = r.buttons;
        s.MsgIcon = r.icon;
        s.MsgDefaultButton = r.defaultButton;
        s.MsgModal = r.modal;
        s.OmitDefault = r.omit;
        EXPECT_EQ(Visible(codegen::ConstantExpression(s)), Visible(r.expected));
    }
}

// The ChrW option writes the message's and the title's characters outside
// Windows-1252 as ChrW items; the help file stays as typed; clear, nothing changes.
TEST(Declaration, ChrWOptionCoversMessageAndTitleOnly) {
    // One setting is carried through all the steps, so each expectation depends on the changes
    // made before it.
    MsgboxSetting s;
    codegen::InitMsgboxSetting(s);
    // The é is in Windows-1252 and stays inside the quotes, while the two Chinese characters and
    // the Greek title are not and become items joined by &.
    s.MsgPrompt = u"\u4F60\u597D, caf\u00e9";
    s.MsgTitle = u"\u03A9";
    s.MsgHelpFile = u"c:\\\u03A9.hlp";
    s.MsgHelpContext = 3;
    s.CopyNumber = codegen::kTrue;
    EXPECT_EQ(Visible(*MsgboxDeclaration(s)),
              Visible(u"msgbox \"\u4F60\u597D, caf\u00e9\", 0,\"\u03A9\",\"c:\\\u03A9.hlp\",3"));
    // The code is written in hexadecimal without padding, so U+03A9 becomes &H3A9. The same letter
    // in the help file path stays a plain character.
    s.ChrWOutside = codegen::kTrue;
    EXPECT_EQ(Visible(*MsgboxDeclaration(s)),
              Visible(u"msgbox ChrW(&H4F60) & ChrW(&H597D) & \", caf\u00e9\", 0,ChrW(&H3A9),"
                      u"\"c:\\\u03A9.hlp\",3"));
    // Moves to the call form with constants. Only vbYesNo is left, because the reset's other style
    // values are defaults and are omitted.
    s.MsgButtons = u"vbYesNo";
    s.CopyNumber = codegen::kFalse;
    s.OmitDefault = codegen::kTrue;
    // Without a help file the context of 3 set earlier drops out of the text as well.
    s.MsgHelpFile.clear();
    EXPECT_EQ(Visible(*MsgboxDeclaration(s)),
              Visible(u"msgbox(ChrW(&H4F60) & ChrW(&H597D) & \", caf\u00e9\", vbYesNo, ChrW(&H3A9))"));
    // LibreOffice Basic has no ChrW (without VBA support): its Chr takes the same codes.
    EXPECT_EQ(Visible(*MsgboxDeclaration(s, codegen::TargetLanguage::LibreOfficeBasic)),
              Visible(u"msgbox(Chr(&H4F60) & Chr(&H597D) & \", caf\u00e9\", MB_YESNO, "
                      u"Chr(&H3A9))"));
    // A reset keeps the option, as it keeps the other copy options.
    codegen::InitMsgboxSetting(s);
    // The option was switched on before the reset, so finding it still on shows that the reset did
    // not touch it.
    EXPECT_EQ(s.ChrWOutside, codegen::kTrue);
}

}  // namespace
