#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "MsgboxSetting.h"

namespace codegen {

// The variable that takes the answer, until the user names another.
inline constexpr std::u16string_view kDefaultInputVariable = u"strInput";

// The input box being built: the arguments of VB's InputBox, and the variable
// its answer goes to.
struct InputboxSetting {
    std::u16string InputPrompt;
    std::u16string InputTitle;
    std::u16string InputDefault;  // the text the field starts with
    // Twips from the screen's left and top; empty for VB's own place (centred
    // across, a third of the way down).
    std::optional<std::int32_t> InputX;
    std::optional<std::int32_t> InputY;
    // VB takes the two together or neither.
    std::u16string InputHelpFile;
    std::optional<std::int32_t> InputHelpContext;
    std::u16string InputVariable = std::u16string(kDefaultInputVariable);
    // As MsgboxSetting's: every character outside Windows-1252 a ChrW() item.
    std::int16_t ChrWOutside = kFalse;

    bool operator==(const InputboxSetting&) const = default;
};

// Whether `name` can take a value in VB code: a letter, then letters, digits
// and underscores, at most 255 of them, and not a word of the language.
[[nodiscard]] bool IsVbVariableName(std::u16string_view name);

// Why no code can be written for the setting (one sentence for the user), or
// nothing when it can.
[[nodiscard]] std::optional<std::u16string> InputboxRefusal(const InputboxSetting& setting);

}  // namespace codegen
