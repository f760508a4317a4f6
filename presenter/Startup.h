#pragma once

#include <exception>
#include <functional>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

namespace presenter {

class BuilderPresenter;
class ShellActions;

// The steps of start-up that can fail, in the order RunStartup runs them.
enum class StartupStep {
    InitMsgboxSetting,   // the setting takes its defaults
    LoadWindow,          // the window is built, hidden, and its Load handler runs
    CenterForm,          // the window is centred on the screen
    ChangePasteSetting,  // the copy style is brought in step with the window
    ShowWindow,          // the window is shown and runs until it unloads
};

// The program's exit status after a start-up that failed and was reported.
inline constexpr int kStartupFailureExitCode = 1;

// What a front end (the Qt window, the Win32 window, the web page) hands to
// start-up: its own window over its own view, built, placed and run its
// toolkit's way. Start-up does the rest, the same for every front end.
class FrontEnd {
public:
    using FailureHandler = std::function<void(const std::exception_ptr&)>;

    FrontEnd() = default;
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;
    virtual ~FrontEnd() = default;

    // Builds the window, hidden, in its design state, with its presenter
    // over `setting` and the menu's and F1's actions going to `shell`.
    // Throws when the window cannot be built.
    virtual void loadWindow(codegen::MsgboxSetting& setting, ShellActions& shell) = 0;
    // The presenter of the loaded window.
    [[nodiscard]] virtual BuilderPresenter& presenter() = 0;
    // Centres the loaded window on the screen.
    virtual void centerWindow() = 0;
    // Shows the window and runs it until it unloads. A failure that escapes
    // one of its event handlers goes to `onFailure`, and the window runs on.
    virtual void runWindow(const FailureHandler& onFailure) = 0;
    // Releases the window, whether it was loaded whole, in part or not at
    // all; no box has it for owner afterwards. Never throws.
    virtual void unloadWindow() noexcept = 0;
};

// Start-up: the setting's defaults, the hidden window with its Load handler,
// centring, the copy style, then the window shown until it unloads. A failure
// on the way shows the error report and ends the program through
// services.desktop.endProgram without the window ever being shown; a failure
// of a handler while the window runs is reported and the window runs on.
// `beforeStep`, when given, runs before each step (a test's seam: what it
// throws is a failure of that step). Returns the program's exit status: 0
// after a normal end, kStartupFailureExitCode after the error report.
int RunStartup(codegen::MsgboxSetting& setting, const platform::Services& services,
               FrontEnd& frontEnd, const std::function<void(StartupStep)>& beforeStep = {});

}  // namespace presenter
