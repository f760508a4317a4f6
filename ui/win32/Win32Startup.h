#pragma once

#include <windows.h>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"
#include "presenter/Startup.h"

namespace platform {
class Win32Clipboard;
class Win32MessageBoxService;
}  // namespace platform

namespace ui::win32 {

// The Win32 services the window hands itself to as their owner.
struct OwnedServices {
    platform::Win32MessageBoxService& messageBox;
    platform::Win32Clipboard& clipboard;
};

using presenter::kStartupFailureExitCode;

// Start-up of the Win32 window (presenter::RunStartup over
// Win32BuilderWindow): the boxes and the clipboard have the window for owner
// while it runs. Returns the program's exit status.
int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned);

// Where a window of `size` stands centred on a screen of `screen`.
[[nodiscard]] platform::Point CenteredPosition(platform::Size size, platform::Size screen);

}  // namespace ui::win32
