#pragma once

#include <windows.h>

#include "presenter/Keys.h"

namespace platform::win32 {

// The modifier keys held down as the thread's last key message left them,
// as the presenter names them.
[[nodiscard]] inline presenter::Modifiers HeldModifiers() {
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return (held(VK_SHIFT) ? presenter::ShiftModifier : 0) |
           (held(VK_CONTROL) ? presenter::ControlModifier : 0) |
           (held(VK_MENU) ? presenter::AltModifier : 0) |
           (held(VK_LWIN) || held(VK_RWIN) ? presenter::MetaModifier : 0);
}

}  // namespace platform::win32
