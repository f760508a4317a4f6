#pragma once

#include <functional>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"
#include "presenter/Startup.h"

namespace platform {
class InputBoxService;
}

namespace ui {
class frmInputMain;
class frmMsgMain;
}

namespace app {

class ShellApplication;

using presenter::kStartupFailureExitCode;
using presenter::StartupStep;

// Seams of Main for tests; both may be left empty.
struct StartupHooks {
    // Runs before each step; an exception thrown there is a failure of that step.
    std::function<void(StartupStep)> beforeStep;
    // Runs once the window is loaded and set up, before it is shown.
    std::function<void(ui::frmMsgMain&)> beforeShow;
    // Runs once inside the event loop, after the window is shown; a test drives
    // the window from here and ends by closing it.
    std::function<void(ui::frmMsgMain&)> running;
    // Runs each time the InputBox Builder window has been built, before it is shown.
    std::function<void(ui::frmInputMain&)> inputWindowBuilt;
};

// Start-up of the Qt window (presenter::RunStartup over frmMsgMain). While
// the window runs, a failure that escapes an event handler is reported
// through `application` (when given) and the window keeps running; the
// InputBox Builder opens from its Extras menu, its View Input Box showing
// `inputBox` (none: that window does not open). Returns the program's exit
// status: 0 after a normal end, kStartupFailureExitCode after the error
// report.
int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application = nullptr, const StartupHooks& hooks = {},
         platform::InputBoxService* inputBox = nullptr);

}  // namespace app
