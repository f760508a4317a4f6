/*
 * Gives the shared form view this window's design caption, client size and class name.
 */
#include "Win32InputBuilderWindow.h"

namespace ui::win32 {

// Callers must still run create() before showing it.
Win32InputBuilderWindow::Win32InputBuilderWindow(HINSTANCE instance)
    : Win32FormView(instance, presenter::design::kInputWindowCaption, presenter::design::kInputClientWidth,
                    presenter::design::kInputClientHeight, L"AlertsmithInputBuilderWindow") {}

}  // namespace ui::win32
