#pragma once

#include <windows.h>

#include <functional>

#include "codegen/CallReader.h"
#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"
#include "presenter/Startup.h"

namespace platform {
class Win32Clipboard;
class Win32MessageBoxService;
}  // namespace platform

namespace presenter {
class BuilderPresenter;
class CopyTarget;
}

namespace ui::win32 {

class Win32BuilderWindow;

// The Win32 services the window hands itself to as their owner.
struct OwnedServices {
    platform::Win32MessageBoxService& messageBox;
    platform::Win32Clipboard& clipboard;
};

using presenter::kStartupFailureExitCode;

// Start-up of the Win32 window (presenter::RunStartup over
// Win32BuilderWindow): the boxes and the clipboard have the window for owner
// while it runs. Returns the program's exit status.
// `beforeShow` runs once the window and its logic are built and set up,
// before the window shows (an edit sets it to its call there).
using BeforeShow = std::function<void(Win32BuilderWindow&, presenter::BuilderPresenter&)>;
// An edit of an InputBox call: once the window shows, the InputBox Builder
// opens over it set to `call`, its copies going to `target`; when it closes
// (a copy taken, or closed by the user), the program ends.
struct InputEdit {
    const codegen::InputCallReading& call;
    presenter::CopyTarget& target;
};
int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned, const BeforeShow& beforeShow = {},
         const InputEdit* inputEdit = nullptr);

// Where a window of `size` stands centred on a screen of `screen`.
[[nodiscard]] platform::Point CenteredPosition(platform::Size size, platform::Size screen);

}  // namespace ui::win32
