#pragma once

#include "Win32FormView.h"
#include "presenter/InputBuilderView.h"

namespace ui::win32 {

// The InputBox Builder window frmInputMain: a window of the program built
// from its own design (presenter/InputFormDesign.h), a view of its
// presenter, presenter::InputBuilderPresenter.
class Win32InputBuilderWindow : public Win32FormView<presenter::InputForm> {
public:
    explicit Win32InputBuilderWindow(HINSTANCE instance);
};

}  // namespace ui::win32
