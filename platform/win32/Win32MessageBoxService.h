#pragma once

#include <windows.h>

#include <functional>

#include "platform/HelpViewer.h"
#include "platform/MessageBoxService.h"

namespace platform {

// The message box service on the system's own box, MessageBoxIndirectW: the
// very box the user's Visual Basic program shows. The style value goes to the
// box as it stands. On a box with a help file, F1 (or a Help button that the
// style asks for) opens the help file at the box's help context through the
// help viewer, without closing the box.
class Win32MessageBoxService : public MessageBoxService {
public:
    // What shows the box: MessageBoxIndirectW, or a test's stand-in that
    // looks at what the box was asked for.
    using ShowFunction = std::function<int(const MSGBOXPARAMSW&)>;

    explicit Win32MessageBoxService(HelpViewer& help, ShowFunction showBox = {});

    // The window that owns every box from now on (none: the box has no owner).
    void setOwner(HWND owner) { m_owner = owner; }

    int show(const std::u16string& prompt, codegen::StyleValue style,
             const std::optional<std::u16string>& title, const std::u16string& helpFile,
             std::int32_t helpContext) override;

private:
    // The box's WM_HELP, with the context the box was given.
    static void CALLBACK onHelp(LPHELPINFO info);

    HelpViewer& m_help;
    ShowFunction m_showBox;
    HWND m_owner = nullptr;
};

}  // namespace platform
