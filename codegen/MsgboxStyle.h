#pragma once

// The style value of a message box, taken apart: which buttons, which icon,
// which button is the default, and how modal the box is. Every piece of the
// program that builds or reads a style value uses the names here.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "StyleItems.h"

namespace codegen {

// A style value: the platform's flags go past 16 bits (vbMsgBoxRtlReading is
// 1048576), so the codec takes the whole 32-bit word.
using StyleValue = std::int32_t;

// The groups of a style value, under the names Visual Basic gives them.
namespace style {
// Button sets.
inline constexpr StyleValue vbOKOnly = 0;
inline constexpr StyleValue vbOKCancel = 1;
inline constexpr StyleValue vbAbortRetryIgnore = 2;
inline constexpr StyleValue vbYesNoCancel = 3;
inline constexpr StyleValue vbYesNo = 4;
inline constexpr StyleValue vbRetryCancel = 5;
// Icons.
inline constexpr StyleValue vbCritical = 16;
inline constexpr StyleValue vbQuestion = 32;
inline constexpr StyleValue vbExclamation = 48;
inline constexpr StyleValue vbInformation = 64;
// Default buttons.
inline constexpr StyleValue vbDefaultButton1 = 0;
inline constexpr StyleValue vbDefaultButton2 = 256;
inline constexpr StyleValue vbDefaultButton3 = 512;
inline constexpr StyleValue vbDefaultButton4 = 768;
// Modality.
inline constexpr StyleValue vbApplicationModal = 0;
inline constexpr StyleValue vbSystemModal = 4096;
// The rest of the vocabulary: the style items, each on or off.
#define ALERTSMITH_STYLE_CONSTANT(setting, decoded, constant, value, ...) \
    inline constexpr StyleValue constant = value;
ALERTSMITH_STYLE_ITEMS(ALERTSMITH_STYLE_CONSTANT)
#undef ALERTSMITH_STYLE_CONSTANT

// Where each group sits in the value.
inline constexpr StyleValue kButtonSetMask = 0x000F;
inline constexpr StyleValue kIconMask = 0x0070;
inline constexpr int kDefaultButtonShift = 8;
inline constexpr StyleValue kDefaultButtonMask = 0x0F00;
}  // namespace style

// The codes a message box answers with, one per kind of button.
enum ButtonCode : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

enum class ButtonSet { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };

// A style value read group by group.
struct DecodedStyle {
    ButtonSet buttons = ButtonSet::OKOnly;  // a set number the box does not know reads as OK
    Icon icon = Icon::None;                 // an icon value of no known icon reads as none
    int defaultButton = 0;                  // 0-based as written; may be past the set's last button
    bool systemModal = false;
    // The style items: helpButton (a Help button after the set's buttons),
    // setForeground (the box raised and activated), right (the text aligned
    // right), rtlReading (right-to-left reading order and layout), ...
#define ALERTSMITH_DECODED_ITEM(setting, decoded, ...) bool decoded = false;
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_DECODED_ITEM)
#undef ALERTSMITH_DECODED_ITEM
};

[[nodiscard]] DecodedStyle DecodeStyle(StyleValue value);

// The buttons of a set, in the order they stand on the box.
[[nodiscard]] std::span<const ButtonCode> ButtonsOf(ButtonSet set);

// The button the box gives the focus at opening: the default the style names,
// or the first one when the set has no button at that place.
[[nodiscard]] ButtonCode DefaultButtonOf(StyleValue value);

// The style value's share of its icon.
[[nodiscard]] constexpr StyleValue IconPart(StyleValue value) { return value & style::kIconMask; }

// The Default Button command asks the user on a trial box of the set and
// takes the clicked button's place as the new default (1..3). Empty for an
// answer that is no button code.
[[nodiscard]] std::optional<int> DefaultButtonOfAnswer(ButtonSet set, int answer);

}  // namespace codegen
