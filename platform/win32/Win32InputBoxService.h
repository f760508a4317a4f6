#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/HelpViewer.h"
#include "platform/InputBoxService.h"

namespace platform {

// The input box of the user's Visual Basic program. VB's runtime draws it
// itself (Windows has no such box), and so does this service: a dialog of
// the system's dialog font, modal over its parent, laid out and answered as
// presenter::InputBoxModel says: the prompt at the top left, OK and Cancel at
// the top right with Help below them when a help file is named, the field
// along the bottom with the default text selected and the focus, at the
// setting's X and Y or VB's own place. Every key and click goes to the model
// first; Help opens the help file at the setting's context through the help
// viewer and leaves the box open.
class Win32InputBoxService : public InputBoxService {
public:
    explicit Win32InputBoxService(HelpViewer& help);

    std::optional<std::u16string> show(const codegen::InputboxSetting& setting,
                                       WindowHandle parent) override;

private:
    HelpViewer& m_help;
};

}  // namespace platform
