/*
 * Takes a style value apart and relates button sets to the codes a box answers with. DecodeStyle
 * masks out each group separately, so an unknown number in one leaves the others readable.
 * DefaultButtonOf builds on that, using the decoded position as an index into the list from
 * ButtonsOf. DefaultButtonOfAnswer goes the other way, from a clicked button to its place, but
 * counts from 1 where the decoded position counts from 0.
 */
#include "MsgboxStyle.h"

namespace codegen {

namespace {

// ButtonsOf hands out spans over these arrays; their static storage keeps the spans valid after it
// returns. The order matters, since default positions index into it.
constexpr std::array<ButtonCode, 1> kOK = {vbOK};
constexpr std::array<ButtonCode, 2> kOKCancel = {vbOK, vbCancel};
constexpr std::array<ButtonCode, 3> kAbortRetryIgnore = {vbAbort, vbRetry, vbIgnore};
constexpr std::array<ButtonCode, 3> kYesNoCancel = {vbYes, vbNo, vbCancel};
constexpr std::array<ButtonCode, 2> kYesNo = {vbYes, vbNo};
constexpr std::array<ButtonCode, 2> kRetryCancel = {vbRetry, vbCancel};

ButtonSet buttonSetOf(StyleValue value) {
    switch (value & style::kButtonSetMask) {
        case style::vbOKCancel:
            return ButtonSet::OKCancel;
        case style::vbAbortRetryIgnore:
            return ButtonSet::AbortRetryIgnore;
        case style::vbYesNoCancel:
            return ButtonSet::YesNoCancel;
        case style::vbYesNo:
            return ButtonSet::YesNo;
        case style::vbRetryCancel:
            return ButtonSet::RetryCancel;
        default:
            return ButtonSet::OKOnly;  // 0, and any set a box does not know
    }
}

Icon iconOf(StyleValue value) {
    // The mask also lets through 80, 96 and 112, which match no icon and end up as None.
    switch (IconPart(value)) {
        case style::vbCritical:
            return Icon::Critical;
        case style::vbQuestion:
            return Icon::Question;
        case style::vbExclamation:
            return Icon::Exclamation;
        case style::vbInformation:
            return Icon::Information;
        default:
            return Icon::None;
    }
}

}  // namespace

DecodedStyle DecodeStyle(StyleValue value) {
    DecodedStyle decoded;
    decoded.buttons = buttonSetOf(value);
    decoded.icon = iconOf(value);
    // 512 becomes 2, the third button. Four bits are kept, so the result can reach 15, and users
    // must check it against the set's size.
    decoded.defaultButton = (value & style::kDefaultButtonMask) >> style::kDefaultButtonShift;
    decoded.systemModal = (value & style::vbSystemModal) != 0;
#define ALERTSMITH_DECODE_ITEM(setting, item, constant, ...) \
    decoded.item = (value & style::constant) != 0;
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_DECODE_ITEM)
#undef ALERTSMITH_DECODE_ITEM
    return decoded;
}

std::span<const ButtonCode> ButtonsOf(ButtonSet set) {
    switch (set) {
        case ButtonSet::OKCancel:
            return kOKCancel;
        case ButtonSet::AbortRetryIgnore:
            return kAbortRetryIgnore;
        case ButtonSet::YesNoCancel:
            return kYesNoCancel;
        case ButtonSet::YesNo:
            return kYesNo;
        case ButtonSet::RetryCancel:
            return kRetryCancel;
        case ButtonSet::OKOnly:
            break;
    }
    return kOK;
}

ButtonCode DefaultButtonOf(StyleValue value) {
    const DecodedStyle decoded = DecodeStyle(value);
    const std::span<const ButtonCode> buttons = ButtonsOf(decoded.buttons);
    const auto index = static_cast<std::size_t>(decoded.defaultButton);
    // For 516 (vbYesNo + vbDefaultButton3) the index is 2 but the set has two buttons, so the
    // result is vbYes.
    return buttons[index < buttons.size() ? index : 0];
}

// The answer is not checked against the set: vbCancel with OKOnly still gives 2, so callers should
// pass an answer that the set can produce.
std::optional<int> DefaultButtonOfAnswer(ButtonSet set, int answer) {
    // Cancel is third only among Yes, No and Cancel, Retry second only among
    // Abort, Retry and Ignore; every other button stands where its code says.
    switch (answer) {
        case vbOK:
        case vbAbort:
        case vbYes:
            return 1;
        case vbCancel:
            return set == ButtonSet::YesNoCancel ? 3 : 2;
        case vbRetry:
            return set == ButtonSet::AbortRetryIgnore ? 2 : 1;
        case vbIgnore:
            return 3;
        case vbNo:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace codegen
