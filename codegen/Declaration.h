#pragma once

#include <optional>
#include <string>

#include "MsgboxSetting.h"

namespace codegen {

// The one line of VB source for the box the setting describes, in one of the
// eight forms (statement or function call, with or without help file, style
// as a number or as constant names). Empty only when CopyNumber is set and the
// button set is unrecognised (see GetMsgboxParameter).
[[nodiscard]] std::optional<std::u16string> MsgboxDeclaration(const MsgboxSetting& setting);

// The style argument as constant names, as the declaration writes it.
[[nodiscard]] std::u16string ConstantExpression(const MsgboxSetting& setting);

}  // namespace codegen
