#pragma once

#include "Win32FormWindow.h"

namespace ui::win32 {

// A window of the program as the view of its presenter: `Form` describes
// the window (presenter::MsgForm, presenter::InputForm): its typed ids,
// design tables, presenter and view interface. The presenter's calls arrive
// by the window's typed ids, and the window's reports go to the presenter's
// events by them.
template <class Form>
class Win32FormView : public Win32FormWindow, public Form::View {
public:
    using ControlId = typename Form::Control;
    using MenuId = typename Form::Menu;
    using Presenter = typename Form::Presenter;

    // The window of `caption` and client size (twips), of the window class `windowClass`.
    Win32FormView(HINSTANCE instance, std::string_view caption, int clientWidth, int clientHeight,
                  const wchar_t* windowClass);

    void setPresenter(Presenter* presenter) { m_presenter = presenter; }

    using Win32FormWindow::control;
    [[nodiscard]] HWND control(ControlId id) const { return controlAt(static_cast<int>(id)); }

    // What the presenter asks, as both windows' views have it.
    [[nodiscard]] std::u16string text(ControlId field) const override;
    void setText(ControlId field, const std::u16string& text) override;
    void setEnabled(ControlId control, bool enabled) override;
    [[nodiscard]] bool isEnabled(ControlId control) const override;
    void setValue(ControlId checkBox, int value) override;
    [[nodiscard]] int value(ControlId checkBox) const override;
    void openMenu(MenuId barEntry) override;
    void setChecked(MenuId item, bool checked) override;
    void setFocus(ControlId control) override;
    void selectAll(ControlId field) override;
    void minimize() override;
    void close() override;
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

    Presenter* m_presenter = nullptr;
};

}  // namespace ui::win32
