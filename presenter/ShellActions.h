#pragma once

#include <cstdint>

namespace presenter {

// What the window's menu and F1 ask of the application around it.
class ShellActions {
public:
    ShellActions() = default;
    ShellActions(const ShellActions&) = delete;
    ShellActions& operator=(const ShellActions&) = delete;
    virtual ~ShellActions() = default;

    // "&Exit Program!": asks the user; true when the window is to unload.
    virtual bool confirmExit() = 0;
    // "B&ug Report!".
    virtual void bugReport() = 0;
    // "&Contents" of the Help menu.
    virtual void helpContents() = 0;
    // A topic of the program's own help file: 11 and 9 from the Help menu,
    // 4..7 from F1 on a control.
    virtual void helpTopic(std::int32_t context) = 0;
    // "&About" (Ctrl+A).
    virtual void about() = 0;
};

}  // namespace presenter
