// The style codec: a style value taken apart, and the Default Button rule.

#include <gtest/gtest.h>

#include <vector>

#include "codegen/MsgboxSetting.h"
#include "codegen/MsgboxStyle.h"

namespace {

using namespace codegen;

// Encoding and decoding have to be inverses over all combinations. Set 3, icon 2, default 2 and
// modal 1 add up to 3 + 32 + 512 + 4096 = 4643, which must come apart into the same four choices.
TEST(DecodeStyle, ReadsEachGroupOfEveryValueTheWindowCanBuild) {
    // Every button set, icon, default button and modality the window offers,
    // built by GetMsgboxParameter and read back.
    for (std::size_t set = 0; set < kButtonNames.size(); ++set)
        for (std::size_t icon = 0; icon < kIconNames.size(); ++icon)
            for (std::size_t def = 0; def < kDefaultButtonNames.size(); ++def)
                for (std::size_t modal = 0; modal < kModalNames.size(); ++modal) {
                    MsgboxSetting s;
                    s.MsgButtons = kButtonNames[set];
                    s.MsgIcon = kIconNames[icon];
                    s.MsgDefaultButton = kDefaultButtonNames[def];
                    s.MsgModal = kModalNames[modal];
                    // A name in kButtonNames that GetMsgboxParameter did not recognise would make
                    // value() throw, which fails the test.
                    const StyleValue value = GetMsgboxParameter(s).value();
                    const DecodedStyle d = DecodeStyle(value);
                    SCOPED_TRACE(value);
                    // Holds because a button set's place in kButtonNames is also its number in the
                    // style.
                    EXPECT_EQ(static_cast<std::size_t>(d.buttons), set);
                    // Icons need this table, since their order in kIconNames is not the order of
                    // their values. The two lists have to be changed together.
                    const Icon icons[] = {Icon::None, Icon::Information, Icon::Question,
                                          Icon::Exclamation, Icon::Critical};
                    EXPECT_EQ(d.icon, icons[icon]);
                    // The decoded default button counts from 0, while DefaultButtonOfAnswer
                    // further down counts from 1.
                    EXPECT_EQ(d.defaultButton, static_cast<int>(def));
                    EXPECT_EQ(d.systemModal, modal == 1);
                    EXPECT_EQ(IconPart(value), IconStyleValue(s.MsgIcon));
                }
}

TEST(DecodeStyle, UnknownGroupsReadAsTheirDefaults) {
    const DecodedStyle sixth = DecodeStyle(6);  // no such button set
    EXPECT_EQ(sixth.buttons, ButtonSet::OKOnly);
    EXPECT_EQ(DecodeStyle(80).icon, Icon::None);   // 16 + 64: no one icon
    EXPECT_EQ(DecodeStyle(768).defaultButton, 3);  // a fourth button: kept as written
    // Flags above the four groups leave them alone.
    const DecodedStyle high = DecodeStyle(16384 + 65536 + 3 + 32 + 512);
    // The remainder after the two high flags is 3 + 32 + 512, one value for each of the first
    // three groups. 16384 does not make the box system modal; that takes 4096.
    EXPECT_EQ(high.buttons, ButtonSet::YesNoCancel);
    EXPECT_EQ(high.icon, Icon::Question);
    EXPECT_EQ(high.defaultButton, 2);
    EXPECT_FALSE(high.systemModal);
}

// The order is part of the contract, because a default button is named by its place in the set.
// The styles 0 to 5 hold nothing but a button set.
TEST(ButtonsOf, ListsEachSetInTheOrderOnTheBox) {
    const std::vector<std::vector<ButtonCode>> expected = {
        {vbOK},        {vbOK, vbCancel},   {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
        {vbYes, vbNo}, {vbRetry, vbCancel}};
    for (int set = 0; set < 6; ++set) {
        const auto buttons = ButtonsOf(DecodeStyle(set).buttons);
        EXPECT_EQ(std::vector<ButtonCode>(buttons.begin(), buttons.end()), expected[set]) << set;
    }
}

// 2 + 512 asks for the third button of Abort, Retry, Ignore and gets Ignore. 1 + 512 asks for a
// third where there are two, so the focus goes to OK, the first.
TEST(DefaultButtonOf, IsTheNamedButtonOrTheFirstWhenTheSetHasNone) {
    const struct {
        StyleValue style;
        ButtonCode focused;
    } cases[] = {
        {0, vbOK},           {256, vbOK},         {1 + 256, vbCancel}, {1 + 512, vbOK},
        {2 + 512, vbIgnore}, {3 + 512, vbCancel}, {4 + 256, vbNo},     {5 + 768, vbRetry},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultButtonOf(c.style), c.focused) << c.style;
}

// The same answer has different places in different sets: Cancel is 2 in OKCancel but 3 in
// YesNoCancel. An answer that no button of the set gives has no place, so the last three rows
// expect nullopt.
TEST(DefaultButtonOfAnswer, TheClickedButtonsPlaceBecomesTheDefault) {
    const struct {
        ButtonSet set;
        int answer;
        std::optional<int> place;
    } cases[] = {
        {ButtonSet::OKOnly, vbOK, 1},
        {ButtonSet::OKCancel, vbOK, 1},
        {ButtonSet::OKCancel, vbCancel, 2},
        {ButtonSet::AbortRetryIgnore, vbAbort, 1},
        {ButtonSet::AbortRetryIgnore, vbRetry, 2},
        {ButtonSet::AbortRetryIgnore, vbIgnore, 3},
        {ButtonSet::YesNoCancel, vbYes, 1},
        {ButtonSet::YesNoCancel, vbNo, 2},
        {ButtonSet::YesNoCancel, vbCancel, 3},
        {ButtonSet::YesNo, vbYes, 1},
        {ButtonSet::YesNo, vbNo, 2},
        {ButtonSet::RetryCancel, vbRetry, 1},
        {ButtonSet::RetryCancel, vbCancel, 2},
        {ButtonSet::YesNo, 0, std::nullopt},
        {ButtonSet::YesNo, 8, std::nullopt},
        {ButtonSet::OKOnly, -1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultButtonOfAnswer(c.set, c.answer), c.place)
            << static_cast<int>(c.set) << " answered " << c.answer;
}

}  // namespace
