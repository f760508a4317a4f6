#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnswerSkeleton.h"
#include "CallReader.h"
#include "InputboxCode.h"
#include "MsgboxSetting.h"
#include "TargetLanguage.h"

namespace codegen {

// One change of a text: the units from `begin` to `end` (UTF-16 units; equal
// for an insertion) become `text`.
struct TextEdit {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::u16string text;

    bool operator==(const TextEdit&) const = default;
};

// The changes, in the order of the text, that put the window's call where a
// call stood (a call edited in place), leaving every other unit as it was.
//
// - With `place`: the call (from its name, the qualifier kept, to its closing
//   parenthesis or last argument) becomes the call of `setting` in the form its
//   place needs: a statement where it was a statement, a function call inside an
//   expression, whatever the button set. The editors' limits count the code
//   around it on its lines; a call too long for one line is continued on lines
//   indented as its own line is, plus four blanks, and texts built up in
//   variables go on lines of their own before the call's line.
// - With `answer` and a call that stands alone as a statement (`MsgBox ...` or
//   `variable = MsgBox(...)`, nothing but blanks before it on its line and
//   nothing but blanks or a comment after it): that statement becomes the
//   skeleton, its lines indented as the call's line; what followed the call on
//   its line (a comment) stays at the end of the skeleton's first statement.
//   Elsewhere a skeleton has no place: nullopt.
// - Without `place` (a text with no call): the call on a line of its own after
//   the text, indented as the text's last line that holds anything.
//
// Line breaks written are those of the text: the one that ends the call's
// line, else the first one before it, else `defaultLineEnd`. nullopt too
// when the setting has no code (see MsgboxDeclaration).
[[nodiscard]] std::optional<std::vector<TextEdit>> CallSplice(
    std::u16string_view text, const std::optional<CallPlace>& place, const MsgboxSetting& setting,
    TargetLanguage language, std::optional<AnswerForm> answer,
    std::u16string_view defaultLineEnd = u"\n");

// The same for an InputBox call (`place` as ReadPlacedDialogCall gives it),
// made the window's input box:
// - In place, the call becomes the window's call in the form its place
//   needs; when its answer went to a plain variable (`assigned`: `strName =
//   InputBox(...)`), that name becomes the window's variable as well. A
//   statement that throws the answer away stays one (`InputBox "a", "t"`).
// - With `answer`, a call that stands alone as a statement becomes the answer
//   skeleton of that dialect (InputboxAnswerSkeleton), as for a message box;
//   elsewhere nullopt. The skeleton's language is the dialect's.
// - Without `place`: the line Copy Code copies, on a line of its own after
//   the text.
// nullopt too when InputboxRefusal refuses the setting.
[[nodiscard]] std::optional<std::vector<TextEdit>> InputboxSplice(
    std::u16string_view text, const std::optional<CallPlace>& place, bool assigned,
    const InputboxSetting& setting, TargetLanguage language,
    std::optional<InputAnswerDialect> answer, std::u16string_view defaultLineEnd = u"\n");

// Whether an answer skeleton can take the place of the call's statement.
[[nodiscard]] bool SkeletonHasPlace(std::u16string_view text, const CallPlace& place);

// `text` with the edits made.
[[nodiscard]] std::u16string ApplyEdits(std::u16string_view text,
                                        const std::vector<TextEdit>& edits);

}  // namespace codegen
