#pragma once

#include "PageWindow.h"
#include "presenter/InputBuilderView.h"
#include "presenter/InputFormDesign.h"

namespace web {

// What the InputBox Builder's window asks of the page, which shows one
// window at a time.
class InputWindowHost {
public:
    InputWindowHost() = default;
    InputWindowHost(const InputWindowHost&) = delete;
    InputWindowHost& operator=(const InputWindowHost&) = delete;
    virtual ~InputWindowHost() = default;

    // The window goes down and the builder window is shown; it stays as it
    // is, for Extras to show it again.
    virtual void minimizeInputWindow() = 0;
    // The window is unloaded once the event that asked for it is done.
    virtual void unloadInputWindow() = 0;
};

// The InputBox Builder as the page shows it: every call goes to the page's
// controls of frmInputMain, found by their design names.
class WebInputView : public presenter::InputBuilderView {
public:
    explicit WebInputView(InputWindowHost& host) : m_host(host) {}

    [[nodiscard]] std::u16string text(presenter::InputControlId field) const override;
    void setText(presenter::InputControlId field, const std::u16string& text) override;
    void setEnabled(presenter::InputControlId control, bool enabled) override;
    [[nodiscard]] bool isEnabled(presenter::InputControlId control) const override;
    // The page reports the arrival once the program is free again.
    void setFocus(presenter::InputControlId control) override;
    void selectAll(presenter::InputControlId field) override;
    [[nodiscard]] int value(presenter::InputControlId checkBox) const override;
    void setValue(presenter::InputControlId checkBox, int value) override;
    void openMenu(presenter::InputMenuId barEntry) override;
    void setChecked(presenter::InputMenuId item, bool checked) override;
    // The builder window comes back in its place.
    void minimize() override { m_host.minimizeInputWindow(); }
    void announce(const std::u16string& text) override;
    void close() override { m_host.unloadInputWindow(); }
    [[nodiscard]] platform::WindowHandle handle() const override { return {}; }

private:
    InputWindowHost& m_host;
    PageWindow m_page{presenter::design::kInputWindowName};
};

}  // namespace web
