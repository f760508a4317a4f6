#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "MsgboxStyle.h"

namespace codegen {

// Flags are 16-bit with true = -1, as in the Visual Basic code the tool writes.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// The message box being built. The four choices hold Visual Basic constant
// names (compared exactly, letter case included); only GetMsgboxParameter
// turns them into numbers.
struct MsgboxSetting {
    std::u16string MsgButtons;
    std::u16string MsgIcon;
    std::u16string MsgDefaultButton;
    std::u16string MsgModal;
    std::u16string MsgPrompt;
    std::u16string MsgTitle;
    std::u16string MsgHelpFile;
    std::int32_t MsgHelpContext = 0;
    // The style items beyond the four choices (16-bit flags, true = -1):
    // MsgHelpButton, MsgSetForeground, MsgRight, MsgRtlReading, ...
#define ALERTSMITH_SETTING_ITEM(setting, ...) std::int16_t setting = kFalse;
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_SETTING_ITEM)
#undef ALERTSMITH_SETTING_ITEM
    std::int16_t OmitDefault = kFalse;
    std::int16_t CopyNumber = kFalse;
    // The copied code writes every character of the message and the title outside
    // Windows-1252 as a ChrW() item. A copy option: a reset leaves it alone.
    std::int16_t ChrWOutside = kFalse;

    bool operator==(const MsgboxSetting&) const = default;
};

// Constant names, indexed as the window's option arrays are.
inline constexpr std::array<std::u16string_view, 6> kButtonNames = {
    u"vbOKOnly",      u"vbOKCancel", u"vbAbortRetryIgnore",
    u"vbYesNoCancel", u"vbYesNo",    u"vbRetryCancel"};
// Index 0 is "no icon".
inline constexpr std::array<std::u16string_view, 5> kIconNames = {
    u"", u"vbInformation", u"vbQuestion", u"vbExclamation", u"vbCritical"};
inline constexpr std::array<std::u16string_view, 3> kDefaultButtonNames = {
    u"vbDefaultButton1", u"vbDefaultButton2", u"vbDefaultButton3"};
inline constexpr std::array<std::u16string_view, 2> kModalNames = {u"vbApplicationModal",
                                                                   u"vbSystemModal"};

// The fourth default button: no trial box can choose it (pressing Help does not
// answer a box), but a call read back or the command line can.
inline constexpr std::u16string_view kFourthDefaultButton = u"vbDefaultButton4";

// The style items (see StyleItems.h), in the order the constants style writes them.
struct StyleItem {
    std::int16_t MsgboxSetting::*member;  // its flag in the setting
    bool DecodedStyle::*decoded;          // and in a decoded style value
    std::u16string_view name;             // its Visual Basic constant
    StyleValue value;
    std::string_view option;  // the command line's switch
    std::u16string_view key;  // the page address's name
    std::string_view menu;    // the design name of its Extras menu check item
    std::string_view caption;
    LibreOfficeRule libreOffice;
    std::u16string_view twice;  // the call reader's note when a call names it twice
    std::string_view meaning;   // what it does, for the command line's usage
};
// clang-format off
#define ALERTSMITH_STYLE_ITEM_ROW(setting, decoded, constant, value, option, key, menu, caption,       \
                                  libreOffice, twice, meaning)                                         \
    {&MsgboxSetting::setting, &DecodedStyle::decoded, u"" #constant, style::constant, option, key, #menu, \
     caption, libreOffice, twice, meaning},
inline constexpr auto kStyleItems = std::to_array<StyleItem>({ALERTSMITH_STYLE_ITEMS(ALERTSMITH_STYLE_ITEM_ROW)});
#undef ALERTSMITH_STYLE_ITEM_ROW
// clang-format on
inline constexpr std::size_t kStyleItemCount = kStyleItems.size();

// Style values of the icons, in the order the icon checks compare them.
struct IconValue {
    std::u16string_view name;
    std::int16_t value;
};
inline constexpr std::array<IconValue, 4> kIconValues = {
    {{u"vbCritical", style::vbCritical},
     {u"vbQuestion", style::vbQuestion},
     {u"vbExclamation", style::vbExclamation},
     {u"vbInformation", style::vbInformation}}};

// Shown, and the program ended, when the button set is not one of the six names.
inline constexpr std::u16string_view kGetMsgboxParameterError =
    u"Error in GetMsgboxParameter routine.";

// Puts the box's values back to their defaults (the style flags cleared);
// the copy options (OmitDefault, CopyNumber, ChrWOutside) keep theirs.
void InitMsgboxSetting(MsgboxSetting& setting);

// The style value: button set + icon + default button + modality + the flags
// that are set; 0..4677 without flags or a fourth default button. Empty when
// MsgButtons is not one of the six button-set names; the caller must then
// report kGetMsgboxParameterError and end the program.
[[nodiscard]] std::optional<StyleValue> GetMsgboxParameter(const MsgboxSetting& setting);

// The share of MsgIcon in the style value (0 for no icon or an unknown name).
[[nodiscard]] std::int16_t IconStyleValue(std::u16string_view icon);

}  // namespace codegen
