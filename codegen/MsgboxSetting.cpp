/*
 * Resets a message box setting to its defaults and adds up the numeric style value its constant
 * names and flags stand for. The names stay text until GetMsgboxParameter looks them up in the
 * header's tables, taking the icon's share from IconStyleValue. An unknown button set gives no
 * value at all, while an unknown icon, default button or modality merely adds nothing.
 */
#include "MsgboxSetting.h"

namespace codegen {

void InitMsgboxSetting(MsgboxSetting& setting) {
    setting.MsgButtons = kButtonNames[0];
    setting.MsgIcon.clear();
    setting.MsgDefaultButton = kDefaultButtonNames[0];
    setting.MsgModal = kModalNames[0];
    setting.MsgPrompt.clear();
    setting.MsgTitle.clear();
    setting.MsgHelpFile.clear();
    setting.MsgHelpContext = 0;
    for (const StyleItem& flag : kStyleItems) setting.*flag.member = kFalse;
    // The copy options follow their own controls, which a reset leaves alone.
}

std::int16_t IconStyleValue(std::u16string_view icon) {
    for (const IconValue& entry : kIconValues) {
        if (icon == entry.name) return entry.value;
    }
    return 0;
}

std::optional<StyleValue> GetMsgboxParameter(const MsgboxSetting& setting) {
    // The button-set names stand in the order of their values 0..5.
    std::optional<StyleValue> set;
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (setting.MsgButtons == kButtonNames[i]) {
            set = static_cast<StyleValue>(i);
            break;
        }
    }
    if (!set) return std::nullopt;

    // The groups use separate bits, so adding combines them: vbYesNo (4), vbQuestion (32) and
    // vbDefaultButton2 (256) give 292.
    StyleValue value = *set + IconStyleValue(setting.MsgIcon);
    if (setting.MsgDefaultButton == kDefaultButtonNames[1]) {
        value += style::vbDefaultButton2;
    } else if (setting.MsgDefaultButton == kDefaultButtonNames[2]) {
        value += style::vbDefaultButton3;
    } else if (setting.MsgDefaultButton == kFourthDefaultButton) {
        value += style::vbDefaultButton4;
    }
    if (setting.MsgModal == kModalNames[1]) value += style::vbSystemModal;
    for (const StyleItem& flag : kStyleItems) {
        // Any nonzero flag counts as set, not just kTrue.
        if (setting.*flag.member != kFalse) value += flag.value;
    }
    return value;
}

}  // namespace codegen
