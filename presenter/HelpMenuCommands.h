#pragma once

namespace presenter {

class ShellActions;

// The Help menu's commands and the shell they ask, the same in every window
// of the program: each window's presenter has them, under the entries' names.
class HelpMenuCommands {
public:
    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(ShellActions* shell) { m_shell = shell; }

    void mnuHelOverviewClick();
    void mnuHelAuthorInfoClick();
    void mnuHelCopyrightNoticeClick();
    void mnuHelAboutClick();

protected:
    HelpMenuCommands() = default;
    ~HelpMenuCommands() = default;

    ShellActions* m_shell = nullptr;
};

}  // namespace presenter
