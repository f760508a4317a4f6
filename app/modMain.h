#pragma once

#include <functional>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

namespace ui {
class frmMsgMain;
}

namespace app {

class ShellApplication;

// The steps of start-up that can fail, in the order Main runs them.
enum class StartupStep {
    InitMsgboxSetting,   // the setting takes its defaults
    LoadWindow,          // the window is built, hidden, and its Load handler runs
    CenterForm,          // the window is centred on the screen
    ChangePasteSetting,  // the copy style is brought in step with the window
    ShowWindow,          // the window is shown and the event loop runs
};

// Seams of Main for tests; both may be left empty.
struct StartupHooks {
    // Runs before each step; an exception thrown there is a failure of that step.
    std::function<void(StartupStep)> beforeStep;
    // Runs once the window is loaded and set up, before it is shown.
    std::function<void(ui::frmMsgMain&)> beforeShow;
    // Runs once inside the event loop, after the window is shown; a test drives
    // the window from here and ends by closing it.
    std::function<void(ui::frmMsgMain&)> running;
};

// Start-up: defaults, the hidden window with its Load handler, centring, the
// copy style, then the window shown until it unloads. A failure on the way
// shows the error report and ends the program through desktop.endProgram
// without the window ever being shown. While the window runs, a failure that
// escapes an event handler is reported through `application` (when given) and
// the window keeps running. Returns the program's exit status: 0 after a
// normal end, kStartupFailureExitCode after the error report.
int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application = nullptr, const StartupHooks& hooks = {});
inline constexpr int kStartupFailureExitCode = 1;

}  // namespace app
