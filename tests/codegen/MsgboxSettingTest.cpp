/*
 * Checks how the names held in a MsgboxSetting become one numeric style, and how a reset brings
 * the setting back to its defaults. GetMsgboxParameter adds up the values of button set, icon,
 * default button and modality. An unknown button set yields no value at all, whereas an unknown
 * name in one of the other three groups just adds nothing. IconStyleValue is also tested alone, by
 * name and against the order of kIconNames. The style tests start from an initialised setting and
 * change only the fields they are about.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TestText.h"
#include "codegen/MsgboxSetting.h"

using codegen::GetMsgboxParameter;
using codegen::IconStyleValue;
using codegen::InitMsgboxSetting;
using codegen::MsgboxSetting;

namespace {

MsgboxSetting Defaults() {
    MsgboxSetting s;
    InitMsgboxSetting(s);
    return s;
}

// One name for each of the four groups and the sum they must give. The views point at string
// literals, which outlive the parameterized tests.
struct StyleRow {
    std::u16string_view buttons;
    std::u16string_view icon;
    std::u16string_view defaultButton;
    std::u16string_view modal;
    std::int16_t expected;
};

void PrintTo(const StyleRow& r, std::ostream* os) {
    using codegen_test::Visible;
    *os << '[' << Visible(r.buttons) << '|' << Visible(r.icon) << '|' << Visible(r.defaultButton)
        << '|' << Visible(r.modal) << "] -> " << r.expected;
}

class StyleValue : public ::testing::TestWithParam<StyleRow> {};

TEST_P(StyleValue, SumsTheFourGroups) {
    const StyleRow& r = GetParam();
    MsgboxSetting s = Defaults();
    s.MsgButtons = r.buttons;
    s.MsgIcon = r.icon;
    s.MsgDefaultButton = r.defaultButton;
    s.MsgModal = r.modal;
    // The expected number is wrapped in the same optional type, so a missing style value shows up
    // as an ordinary mismatch and nothing has to be unwrapped.
    EXPECT_EQ(GetMsgboxParameter(s), std::optional<codegen::StyleValue>(r.expected));
}

// Each name of the vocabulary with the other groups at their defaults, then the
// combinations the copied code relies on.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, StyleValue,
    ::testing::Values(
        StyleRow{u"vbOKOnly", u"", u"vbDefaultButton1", u"vbApplicationModal", 0},
        StyleRow{u"vbOKCancel", u"", u"vbDefaultButton1", u"vbApplicationModal", 1},
        StyleRow{u"vbAbortRetryIgnore", u"", u"vbDefaultButton1", u"vbApplicationModal", 2},
        StyleRow{u"vbYesNoCancel", u"", u"vbDefaultButton1", u"vbApplicationModal", 3},
        StyleRow{u"vbYesNo", u"", u"vbDefaultButton1", u"vbApplicationModal", 4},
        StyleRow{u"vbRetryCancel", u"", u"vbDefaultButton1", u"vbApplicationModal", 5},
        StyleRow{u"vbOKOnly", u"vbInformation", u"vbDefaultButton1", u"vbApplicationModal", 64},
        StyleRow{u"vbOKOnly", u"vbQuestion", u"vbDefaultButton1", u"vbApplicationModal", 32},
        StyleRow{u"vbOKOnly", u"vbExclamation", u"vbDefaultButton1", u"vbApplicationModal", 48},
        StyleRow{u"vbOKOnly", u"vbCritical", u"vbDefaultButton1", u"vbApplicationModal", 16},
        StyleRow{u"vbOKOnly", u"", u"vbDefaultButton2", u"vbApplicationModal", 256},
        StyleRow{u"vbOKOnly", u"", u"vbDefaultButton3", u"vbApplicationModal", 512},
        StyleRow{u"vbOKOnly", u"", u"vbDefaultButton1", u"vbSystemModal", 4096}));

// The sums can be checked by hand: vbYesNoCancel 3, vbQuestion 32, vbDefaultButton3 512 and
// vbSystemModal 4096 make 4643. Likewise 5 + 64 + 512 + 4096 is 4677, and 1 + 16 + 256 + 4096 is
// 4369. The later rows show that names must match exactly, in case and in trailing blanks, to add
// their value.
INSTANTIATE_TEST_SUITE_P(
    Combinations, StyleValue,
    ::testing::Values(
        StyleRow{u"vbYesNoCancel", u"vbQuestion", u"vbDefaultButton3", u"vbSystemModal", 4643},
        StyleRow{u"vbRetryCancel", u"vbInformation", u"vbDefaultButton3", u"vbSystemModal", 4677},
        StyleRow{u"vbOKCancel", u"vbCritical", u"vbDefaultButton2", u"vbSystemModal", 4369},
        StyleRow{u"vbYesNo", u"vbQuestion", u"vbDefaultButton1", u"vbApplicationModal", 36},
        // A default button left over from an earlier button set still counts.
        StyleRow{u"vbOKOnly", u"", u"vbDefaultButton3", u"vbApplicationModal", 512},
        // The fourth default button, which only a call read back can bring.
        StyleRow{u"vbYesNo", u"", u"vbDefaultButton4", u"vbApplicationModal", 4 + 768},
        // Outside the vocabulary, icon, default button and modality add nothing.
        StyleRow{u"vbYesNo", u"vbquestion", u"vbDefaultButton1", u"vbApplicationModal", 4},
        StyleRow{u"vbYesNo", u"vbWarning", u"vbDefaultButton1", u"vbApplicationModal", 4},
        StyleRow{u"vbYesNo", u"vbQuestion ", u"vbDefaultButton1", u"vbApplicationModal", 4},
        StyleRow{u"vbYesNo", u"", u"vbDefaultButton5", u"vbApplicationModal", 4},
        StyleRow{u"vbYesNo", u"", u"vbdefaultbutton2", u"vbApplicationModal", 4},
        StyleRow{u"vbYesNo", u"", u"", u"", 4},
        StyleRow{u"vbYesNo", u"", u"vbDefaultButton1", u"vbsystemmodal", 4}));

// Zero is a proper style value here, the plain OK box, and must not be confused with the nullopt
// given for an unknown button set.
TEST(StyleValue, DefaultsGiveZero) { EXPECT_EQ(GetMsgboxParameter(Defaults()), 0); }

class UnrecognisedButtonSet : public ::testing::TestWithParam<std::u16string_view> {};

// The icon and default button are valid and would add 32 + 256. If the button set were merely
// skipped, the result would be 288, so this shows that the whole value is withheld.
TEST_P(UnrecognisedButtonSet, GivesNoStyleValue) {
    MsgboxSetting s = Defaults();
    s.MsgButtons = GetParam();
    s.MsgIcon = u"vbQuestion";
    s.MsgDefaultButton = u"vbDefaultButton2";
    EXPECT_EQ(GetMsgboxParameter(s), std::nullopt) << codegen_test::Visible(GetParam());
}

// Near misses of several kinds: wrong case, a blank before or after, a name cut short or extended,
// the empty text, and a number in place of a name.
INSTANTIATE_TEST_SUITE_P(Names, UnrecognisedButtonSet,
                         ::testing::Values(u"vbokonly", u"VBOKONLY", u"vbOkOnly", u"vbyesno",
                                           u"vbYesNoCancel ", u" vbOKCancel", u"vbYesNoCancel2",
                                           u"vbOK", u"", u"0", u"OK"));

// The match is exact, so wrong case or a trailing CR gives 0, as does a name from another group
// such as vbOKOnly. Unlike the button set, an unknown icon has no separate result: it gives the
// same 0 as no icon.
TEST(IconStyleValue, NamedIconsAndEverythingElse) {
    const struct {
        std::u16string_view name;
        std::int16_t value;
    } rows[] = {
        {u"vbCritical", 16},
        {u"vbQuestion", 32},
        {u"vbExclamation", 48},
        {u"vbInformation", 64},
        {u"", 0},
        {u"vbcritical", 0},
        {u"VBINFORMATION", 0},
        {u"vbWarning", 0},
        {u"vbQuestion\r", 0},
        {u"vbOKOnly", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IconStyleValue(row.name), row.value) << codegen_test::Visible(row.name);
    }
}

// Every icon option's name is bound to the value of the icon it shows.
TEST(IconStyleValue, OptionOrderIsNotValueOrder) {
    // Indexed like kIconNames: none, information, question, exclamation, critical. The value
    // cannot be worked out from the index, since option 1 is 64 and option 4 is 16. A name added
    // to or moved in kIconNames needs the same change here, because the loop runs over the names.
    const std::int16_t byOption[] = {0, 64, 32, 48, 16};
    for (std::size_t i = 0; i < codegen::kIconNames.size(); ++i) {
        EXPECT_EQ(IconStyleValue(codegen::kIconNames[i]), byOption[i]) << "optIcon(" << i << ")";
    }
}

// The parameter is the value of OmitDefault; CopyNumber gets the opposite one.
class Reset : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(Reset, RestoresDefaultsAndKeepsTheTwoFlags) {
    const std::int16_t flag = GetParam();
    MsgboxSetting s;
    // Every field outside the two flags starts away from its default, so one that the reset
    // forgets makes the final comparison fail.
    s.MsgButtons = u"vbRetryCancel";
    s.MsgIcon = u"vbCritical";
    s.MsgDefaultButton = u"vbDefaultButton3";
    s.MsgModal = u"vbSystemModal";
    s.MsgPrompt = u"Line one\r\nLine two";
    s.MsgTitle = u"Title";
    s.MsgHelpFile = u"c:\\help\\demo.hlp";
    s.MsgHelpContext = 12;
    s.OmitDefault = flag;
    // With opposite flags, a reset that swapped them or set both alike would be noticed. Over the
    // two parameters each flag is seen both true and false.
    s.CopyNumber =
        static_cast<std::int16_t>(flag == codegen::kTrue ? codegen::kFalse : codegen::kTrue);
    const std::int16_t copyNumber = s.CopyNumber;

    InitMsgboxSetting(s);

    // Built by hand and not through InitMsgboxSetting, which would only compare the reset with
    // itself. Prompt, title, help file and help context are left as construction makes them, so
    // the reset has to match a fresh setting there.
    MsgboxSetting expected;
    expected.MsgButtons = u"vbOKOnly";
    expected.MsgIcon = u"";
    expected.MsgDefaultButton = u"vbDefaultButton1";
    expected.MsgModal = u"vbApplicationModal";
    expected.OmitDefault = flag;
    expected.CopyNumber = copyNumber;
    EXPECT_EQ(s, expected);
    EXPECT_EQ(GetMsgboxParameter(s), 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, Reset, ::testing::Values(codegen::kTrue, codegen::kFalse));

}  // namespace
