#pragma once

#include "Win32FormView.h"
#include "presenter/BuilderView.h"

namespace ui::win32 {

// The builder window frmMsgMain: a window of the program built from the
// builder window's design (presenter/FormDesign.h), a view of its presenter,
// presenter::BuilderPresenter.
class Win32BuilderWindow : public Win32FormView<presenter::MsgForm> {
public:
    explicit Win32BuilderWindow(HINSTANCE instance);

    // What only this window's view is asked: its option groups and the
    // controls' descriptions.
    [[nodiscard]] int selectedOption(presenter::OptionGroup group) const override;
    void selectOption(presenter::ControlId option) override;
    // Through the system's accessibility annotations (its MSAA description).
    void setDescription(presenter::ControlId control, const std::u16string& text) override;

private:
    // The rows of an option group's options.
    [[nodiscard]] static std::vector<int> optionsOf(presenter::OptionGroup group);
};

}  // namespace ui::win32
