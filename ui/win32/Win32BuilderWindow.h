#pragma once

#include "Win32FormWindow.h"
#include "presenter/BuilderView.h"

namespace presenter {
class BuilderPresenter;
}

namespace ui::win32 {

// The builder window frmMsgMain: a window of the program built from the
// builder window's design (presenter/FormDesign.h), a view of its presenter.
class Win32BuilderWindow : public Win32FormWindow, public presenter::BuilderView {
public:
    explicit Win32BuilderWindow(HINSTANCE instance);

    void setPresenter(presenter::BuilderPresenter* presenter) { m_presenter = presenter; }

    using Win32FormWindow::control;
    [[nodiscard]] HWND control(presenter::ControlId id) const { return controlAt(presenter::row(id)); }

    // presenter::BuilderView
    [[nodiscard]] std::u16string text(presenter::ControlId field) const override;
    void setText(presenter::ControlId field, const std::u16string& text) override;
    void setEnabled(presenter::ControlId control, bool enabled) override;
    [[nodiscard]] bool isEnabled(presenter::ControlId control) const override;
    void setValue(presenter::ControlId checkBox, int value) override;
    void openMenu(presenter::MenuId barEntry) override;
    void setChecked(presenter::MenuId item, bool checked) override;
    void setFocus(presenter::ControlId control) override;
    void selectAll(presenter::ControlId field) override;
    [[nodiscard]] int selectedOption(presenter::OptionGroup group) const override;
    void selectOption(presenter::ControlId option) override;
    [[nodiscard]] int value(presenter::ControlId checkBox) const override;
    void minimize() override;
    void close() override;
    // Through the system's accessibility annotations (its MSAA description).
    void setDescription(presenter::ControlId control, const std::u16string& text) override;
    // Through a polite live region of the window (UI Automation's LiveSetting).
    void announce(const std::u16string& text) override;
    [[nodiscard]] platform::WindowHandle handle() const override;

private:
    [[nodiscard]] bool connected() const override { return m_presenter != nullptr; }
    bool reportKeyDown(std::optional<int> focused, int key, presenter::Modifiers modifiers) override;
    char16_t reportTyped(int row, char16_t character, presenter::Modifiers modifiers) override;
    void reportFocusArrived(int row, presenter::FocusCause cause) override;
    void reportClicked(int row) override;
    void reportMenuChosen(int item) override;
    void reportWindowState(bool minimized) override;
    // The rows of an option group's options.
    [[nodiscard]] static std::vector<int> optionsOf(presenter::OptionGroup group);

    presenter::BuilderPresenter* m_presenter = nullptr;
};

}  // namespace ui::win32
