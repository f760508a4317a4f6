#pragma once

#include "presenter/BuilderView.h"

namespace web {

// The builder window as the page shows it: every call goes to the page's
// controls, found by their design names (page.js, AlertsmithPage.view).
class WebView : public presenter::BuilderView {
public:
    [[nodiscard]] std::u16string text(std::string_view control) const override;
    void setText(std::string_view control, const std::u16string& text) override;
    void setEnabled(std::string_view control, bool enabled) override;
    void setFocus(std::string_view control) override;
    void selectAll(std::string_view control) override;
    [[nodiscard]] int selectedOption(std::string_view group) const override;
    void selectOption(std::string_view option) override;
    [[nodiscard]] int value(std::string_view checkBox) const override;
    void setChecked(std::string_view menuItem, bool checked) override;
    // A page has no window to minimise: it stays as it is. Esc's copy
    // happens all the same, as on the desktop on the window's way down.
    void minimize() override {}
    // Shows that the program has ended; a browser may refuse to close a tab.
    void close() override;
    [[nodiscard]] platform::WindowHandle handle() const override { return {}; }
    // Sets a check box as the user would, without its Click.
    void setValue(std::string_view checkBox, int value);

    // The control whose focus the presenter moved; the window's focus logic
    // takes it for no LostFocus of the field the focus leaves.
    void setFocusMoved(void (*moved)(std::string_view)) { m_focusMoved = moved; }

private:
    void (*m_focusMoved)(std::string_view) = nullptr;
};

}  // namespace web
