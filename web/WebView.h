#pragma once

#include "PageWindow.h"
#include "presenter/BuilderView.h"
#include "presenter/FormDesign.h"

namespace web {

// The builder window as the page shows it: every call goes to the page's
// controls, found by their design names (page.js, AlertsmithPage.view).
class WebView : public presenter::BuilderView {
public:
    [[nodiscard]] std::u16string text(presenter::ControlId field) const override;
    void setText(presenter::ControlId field, const std::u16string& text) override;
    void setEnabled(presenter::ControlId control, bool enabled) override;
    [[nodiscard]] bool isEnabled(presenter::ControlId control) const override;
    // The page reports the arrival once the program is free again.
    void setFocus(presenter::ControlId control) override;
    void selectAll(presenter::ControlId field) override;
    [[nodiscard]] int selectedOption(presenter::OptionGroup group) const override;
    void selectOption(presenter::ControlId option) override;
    [[nodiscard]] int value(presenter::ControlId checkBox) const override;
    void setChecked(presenter::MenuId item, bool checked) override;
    // A page has no window to minimise: it stays as it is. Esc's copy
    // happens all the same, as on the desktop on the window's way down.
    void minimize() override {}
    // Shows that the program has ended; a browser may refuse to close a tab.
    void close() override;
    // The control's aria-description.
    void setDescription(presenter::ControlId control, const std::u16string& text) override;
    // Into the page's polite live region.
    void announce(const std::u16string& text) override;
    [[nodiscard]] platform::WindowHandle handle() const override { return {}; }
    // Sets a check box as the user would, without its Click.
    void setValue(presenter::ControlId checkBox, int value) override;
    void openMenu(presenter::MenuId barEntry) override;

private:
    PageWindow m_page{presenter::design::kWindowName};
};

}  // namespace web
