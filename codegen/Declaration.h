#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MsgboxSetting.h"
#include "StatementWrap.h"

namespace codegen {

// The VB source for the box the setting describes, in one of the eight forms
// (statement or function call, with or without help file, style as a number or
// as constant names): one line when it fits the VB editors' line, else written
// over several as WriteStatement says. Empty only when CopyNumber is set and the
// button set is unrecognised (see GetMsgboxParameter).
[[nodiscard]] std::optional<std::u16string> MsgboxDeclaration(const MsgboxSetting& setting);

// The same call as statement items, for code that writes it inside a statement
// of its own (put items before and after it, then WriteStatement). Empty as
// MsgboxDeclaration is.
[[nodiscard]] std::optional<std::vector<StatementItem>> DeclarationItems(
    const MsgboxSetting& setting);

// The variables a message, title or help file too long for one statement is
// built up in.
inline constexpr std::u16string_view kPromptVariable = u"MsgboxPrompt";
inline constexpr std::u16string_view kTitleVariable = u"MsgboxTitle";
inline constexpr std::u16string_view kHelpFileVariable = u"MsgboxHelpFile";

// The style argument as constant names, as the declaration writes it.
[[nodiscard]] std::u16string ConstantExpression(const MsgboxSetting& setting);

}  // namespace codegen
