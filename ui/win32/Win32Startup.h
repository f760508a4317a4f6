#pragma once

#include <windows.h>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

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

// Start-up on Windows: the setting's defaults, the hidden window with its
// Load handler, centring on the screen, the copy style, then the window
// shown until it unloads. A failure on the way shows the error report and
// ends the program; a failure that escapes a handler while the window runs
// is reported and the window runs on. Returns the program's exit status.
int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned);
inline constexpr int kStartupFailureExitCode = 1;

// Where a window of `size` stands centred on a screen of `screen`.
[[nodiscard]] platform::Point CenteredPosition(platform::Size size, platform::Size screen);

}  // namespace ui::win32
