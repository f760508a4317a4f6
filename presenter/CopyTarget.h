#pragma once

#include <optional>

#include "codegen/AnswerSkeleton.h"
#include "codegen/CallReader.h"
#include "codegen/InputboxCode.h"
#include "codegen/MsgboxSetting.h"
#include "codegen/TargetLanguage.h"

namespace presenter {

// Where the window's copies may go instead of the clipboard: the user's own
// code, when the window edits a call where it stands.
class CopyTarget {
public:
    CopyTarget() = default;
    CopyTarget(const CopyTarget&) = delete;
    CopyTarget& operator=(const CopyTarget&) = delete;
    virtual ~CopyTarget() = default;

    // Copy Code (auto-copy and Esc too) with `answer` empty, or an Extras copy
    // inside the code that handles the answer, once the help file checks have
    // passed. True when the target took the code: the clipboard is left alone
    // and the window closes. False: the copy goes to the clipboard as usual.
    virtual bool takeCopy(const codegen::MsgboxSetting& setting, codegen::TargetLanguage language,
                          std::optional<codegen::AnswerForm> answer) = 0;

    // The same for the InputBox Builder's copies: Copy Code with `answer`
    // empty, or its answer skeleton in that dialect. A target that takes no
    // input box leaves them to the clipboard.
    virtual bool takeInputCopy(const codegen::InputboxSetting& /*setting*/,
                               codegen::TargetLanguage /*language*/,
                               std::optional<codegen::InputAnswerDialect> /*answer*/) {
        return false;
    }
};

// The copy style a window starts with, as the copy options show it.
enum class CopyStyle { Number, Constants, OmitDefault };

// What a window that edits a call opens with.
struct EditStart {
    // The call, as Read Call from Clipboard would set the window to it; empty
    // for a text that holds none (the window keeps its defaults).
    std::optional<codegen::CallReading> call;
    // An InputBox call instead: the InputBox Builder opens set to it (its
    // variable as the call assigns it), and its copies go to the target.
    std::optional<codegen::InputCallReading> inputCall;
    CopyStyle style = CopyStyle::Number;
    codegen::TargetLanguage language = codegen::TargetLanguage::VisualBasic;
};

}  // namespace presenter
