#pragma once

#include <optional>
#include <string>

#include "MsgboxSetting.h"
#include "TargetLanguage.h"

namespace codegen {

// The one line of VB source for the box the setting describes, in one of the
// eight forms (statement or function call, with or without help file, style
// as a number or as constant names). Empty only when CopyNumber is set and the
// button set is unrecognised (see GetMsgboxParameter).
// In LibreOffice Basic the constant names are LibreOffice's own; the rest is
// as for VB (what LibreOffice cannot take is left out before: see CodeToCopy).
[[nodiscard]] std::optional<std::u16string> MsgboxDeclaration(
    const MsgboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic);

// The style argument as constant names, as the declaration writes it.
[[nodiscard]] std::u16string ConstantExpression(
    const MsgboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic);

}  // namespace codegen
