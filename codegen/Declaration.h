#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "MsgboxSetting.h"
#include "StatementWrap.h"
#include "TargetLanguage.h"

namespace codegen {

// The VB source for the box the setting describes, in one of the eight forms
// (statement or function call, with or without help file, style as a number or
// as constant names): one line when it fits the VB editors' line, else written
// over several as WriteStatement says. Empty only when CopyNumber is set and the
// button set is unrecognised (see GetMsgboxParameter).
// In LibreOffice Basic the constant names are LibreOffice's own and the call
// stays on one line however long (its editor has no such limits); the rest is
// as for VB (what LibreOffice cannot take is left out before: see CodeToCopy).
[[nodiscard]] std::optional<std::u16string> MsgboxDeclaration(
    const MsgboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic);

// The form a call is written in: as its button set has it (a statement for OK
// alone, a function call for the rest), or the one its place in the code needs.
enum class CallForm { ByButtons, Statement, Function };

// The same call as statement items, for code that writes it inside a statement
// of its own (put items before and after it, then WriteStatement). Empty as
// MsgboxDeclaration is.
[[nodiscard]] std::optional<std::vector<StatementItem>> DeclarationItems(
    const MsgboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic,
    CallForm form = CallForm::ByButtons);

// The statement as the language's editor takes it: within the VB editors'
// limits for VB (WriteStatement), on one line for LibreOffice Basic.
[[nodiscard]] std::u16string WriteStatementIn(TargetLanguage language,
                                              std::span<const StatementItem> items);

// The variables a message, title or help file too long for one statement is
// built up in.
inline constexpr std::u16string_view kPromptVariable = u"MsgboxPrompt";
inline constexpr std::u16string_view kTitleVariable = u"MsgboxTitle";
inline constexpr std::u16string_view kHelpFileVariable = u"MsgboxHelpFile";

// A text as the copied code writes it for `language`: ConvertText with the
// ChrW option, its items ChrW for VB and Chr for LibreOffice Basic.
[[nodiscard]] std::u16string ConvertTextIn(TargetLanguage language, std::u16string_view text,
                                           bool chrWOutside);

// Decimal digits of a number, with a minus sign only when it is negative.
[[nodiscard]] std::u16string DecimalNumber(std::int32_t value);

// The style argument as constant names, as the declaration writes it.
[[nodiscard]] std::u16string ConstantExpression(
    const MsgboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic);

}  // namespace codegen
