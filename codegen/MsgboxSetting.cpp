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
    // OmitDefault and CopyNumber follow their own controls, which a reset leaves alone.
}

std::int16_t IconStyleValue(std::u16string_view icon) {
    for (const IconValue& entry : kIconValues) {
        if (icon == entry.name) return entry.value;
    }
    return 0;
}

std::optional<std::int16_t> GetMsgboxParameter(const MsgboxSetting& setting) {
    // The button-set names stand in the order of their values 0..5.
    std::optional<std::int16_t> style;
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (setting.MsgButtons == kButtonNames[i]) {
            style = static_cast<std::int16_t>(i);
            break;
        }
    }
    if (!style) return std::nullopt;

    int value = *style + IconStyleValue(setting.MsgIcon);
    if (setting.MsgDefaultButton == kDefaultButtonNames[1]) {
        value += 256;
    } else if (setting.MsgDefaultButton == kDefaultButtonNames[2]) {
        value += 512;
    }
    if (setting.MsgModal == kModalNames[1]) value += 4096;
    return static_cast<std::int16_t>(value);
}

}  // namespace codegen
