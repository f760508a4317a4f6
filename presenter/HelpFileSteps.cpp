/*
 * Fills in a file-open request or a Yes/No question, passes it to the platform service it is given
 * and hands back the outcome; nothing is kept between calls, so acting on the result is left to
 * the caller.
 */
#include "HelpFileSteps.h"

#include "codegen/MsgboxStyle.h"

namespace presenter {

namespace {

constexpr std::u16string_view kHelpFileMissingPrompt =
    u"The specified help file cannot be found. \r"
    u"Do you want to try to find the file or specify another file?";

}  // namespace

std::optional<std::u16string> ChooseHelpFile(const platform::Services& services,
                                             const std::u16string& current,
                                             platform::WindowHandle parent) {
    platform::FileOpenRequest request;
    request.title = u"Select Help File";
    request.filter = u"All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|";
    // Counts from 1 over the description|pattern pairs above, so 2 preselects the *.hlp pair;
    // reordering the filter means changing this too.
    request.filterIndex = 2;
    request.flags = platform::FileOpenRequest::HideReadOnly |
                    platform::FileOpenRequest::PathMustExist |
                    platform::FileOpenRequest::FileMustExist;
    request.initialFileName = current;
    request.defaultExtension = u"hlp";
    return services.fileDialog.getOpenFileName(request, parent);
}

bool AskToFindHelpFile(platform::MessageBoxService& messageBox) {
    const int answer = messageBox.show(std::u16string(kHelpFileMissingPrompt),
                                       codegen::style::vbYesNo + codegen::style::vbExclamation,
                                       u"Help File Missing");
    // Any result other than Yes counts as No.
    return answer == platform::vbYes;
}

}  // namespace presenter
