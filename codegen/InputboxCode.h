#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CopiedCode.h"
#include "InputboxSetting.h"
#include "StatementWrap.h"
#include "TargetLanguage.h"

namespace codegen {

// The variables a prompt, title, default text or help file too long for one
// statement is built up in.
inline constexpr std::u16string_view kInputPromptVariable = u"InputboxPrompt";
inline constexpr std::u16string_view kInputTitleVariable = u"InputboxTitle";
inline constexpr std::u16string_view kInputDefaultVariable = u"InputboxDefault";
inline constexpr std::u16string_view kInputHelpFileVariable = u"InputboxHelpFile";

// `strInput = InputBox(prompt, title, default, x, y, helpfile, context)` as
// statement items: the texts converted as the message box's are, an argument
// left empty written as an empty place between two that are given and left
// out after the last one given. In LibreOffice Basic without what its
// InputBox cannot take (see InputboxCodeToCopy). Empty when InputboxRefusal
// refuses the setting.
[[nodiscard]] std::optional<std::vector<StatementItem>> InputboxItems(
    const InputboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic);

// The input box as a LibreOffice Basic copy keeps it: without the help file
// and context, and without X and Y when only one of them is given.
[[nodiscard]] InputboxSetting KeptByLibreOffice(const InputboxSetting& setting);

// The line Copy Code writes for the input box: InputboxItems within the VB
// editors' limits (WriteStatement) for VB, on one line for LibreOffice Basic,
// with what LibreOffice's InputBox leaves out named in `omitted` (for
// LibreOfficeNotice): the help file and context always, X or Y when the other
// is not given. Empty when InputboxRefusal refuses the setting.
[[nodiscard]] std::optional<CopiedCode> InputboxCodeToCopy(const InputboxSetting& setting,
                                                           TargetLanguage language);

}  // namespace codegen
