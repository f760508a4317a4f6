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

// The forms an InputBox call is written in: the line Copy Code copies, the
// function call inside an expression of the user's code, and the statement
// that throws the answer away (`InputBox "Press OK", "Wait"`).
enum class InputCallForm { Assignment, Function, Statement };

// `strInput = InputBox(prompt, title, default, x, y, helpfile, context)` as
// statement items: the texts converted as the message box's are, an argument
// left empty written as an empty place between two that are given and left
// out after the last one given. In LibreOffice Basic without what its
// InputBox cannot take (see InputboxCodeToCopy). Empty when InputboxRefusal
// refuses the setting. In the other forms without the variable (and the
// statement without parentheses).
[[nodiscard]] std::optional<std::vector<StatementItem>> InputboxItems(
    const InputboxSetting& setting, TargetLanguage language = TargetLanguage::VisualBasic,
    InputCallForm form = InputCallForm::Assignment);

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

// The language an input box's answer is tested in: VB6 and VBA can tell
// Cancel from an empty answer (Cancel gives a string with no text at all,
// StrPtr 0); VBScript's InputBox and LibreOffice Basic's give "" for both.
enum class InputAnswerDialect { VisualBasic, VbScript, LibreOfficeBasic };

// The language of the copied line the answer test follows.
[[nodiscard]] constexpr TargetLanguage LanguageOf(InputAnswerDialect dialect) {
    return dialect == InputAnswerDialect::LibreOfficeBasic ? TargetLanguage::LibreOfficeBasic
                                                           : TargetLanguage::VisualBasic;
}

// The input box's answer skeleton (the InputBox Builder's Extras entry for
// it): the line Copy Code copies (InputboxCodeToCopy in the dialect's
// language), then the test of the answer in the setting's variable, lines
// joined by CR LF, no line break after the last. In VB6 and VBA:
//
//     If StrPtr(strInput) = 0 Then
//         ' Cancel
//     ElseIf strInput = "" Then
//         ' OK with nothing typed
//     Else
//         ' the answer is in strInput
//     End If
//
// In VBScript and LibreOffice Basic a comment line says that Cancel and an
// empty answer cannot be told apart there, then the empty test alone
// (If strInput = "" Then, Else, End If). With what LibreOffice's InputBox
// leaves out named, as for Copy Code. Empty when InputboxRefusal refuses the
// setting.
[[nodiscard]] std::optional<CopiedCode> InputboxAnswerSkeleton(
    const InputboxSetting& setting, InputAnswerDialect dialect);

// The test alone, the lines after the copied line (each line, the first
// too, begun by CR LF).
[[nodiscard]] std::u16string InputboxAnswerTest(std::u16string_view variable,
                                                InputAnswerDialect dialect);

}  // namespace codegen
