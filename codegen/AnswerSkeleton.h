#pragma once

#include <optional>
#include <string>

#include "MsgboxSetting.h"
#include "TargetLanguage.h"

namespace codegen {

// The code that handles the box's answer.
enum class AnswerForm {
    IfThen,      // If <call> = <first button> Then / Else / End If
    SelectCase,  // Select Case <call>, a Case for each button, End Select
};

// The call as the declaration writes it (same copy style), inside the code that
// handles its answer; lines joined by CR LF, no line break after the last.
//
// Select Case: "Select Case " and the call; for each button of the set, in the
// set's order, four blanks, "Case " and the answer's constant, then an empty
// line; "End Select".
// If ... Then, for the two-button sets: "If ", the call, " = " and the first
// button's constant, " Then"; an empty line; "Else"; an empty line; "End If".
// A three-button set is written as Select Case whichever form is asked; OK
// alone as the plain statement, since there is no answer to handle.
//
// Empty when the button set is not one of the six names, or when the
// declaration itself is (see MsgboxDeclaration).
// In LibreOffice Basic the call is written as MsgboxDeclaration writes it for
// that language, and the answers are LibreOffice's ID names.
[[nodiscard]] std::optional<std::u16string> AnswerSkeleton(
    const MsgboxSetting& setting, AnswerForm form,
    TargetLanguage language = TargetLanguage::VisualBasic);

}  // namespace codegen
