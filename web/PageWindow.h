#pragma once

#include <string>
#include <string_view>

namespace web {

// One window of the page, its controls and menu entries found by their
// design names (page.js, AlertsmithPage.view): what every view of a window
// asks of the page, whichever window's ids it names them by.
class PageWindow {
public:
    explicit PageWindow(std::string_view window) : m_window(window) {}

    [[nodiscard]] std::u16string text(std::string_view field) const;
    void setText(std::string_view field, const std::u16string& text) const;
    void setEnabled(std::string_view control, bool enabled) const;
    [[nodiscard]] bool isEnabled(std::string_view control) const;
    void setFocus(std::string_view control) const;
    void selectAll(std::string_view field) const;
    [[nodiscard]] int selectedOption(std::string_view group) const;
    void selectOption(std::string_view option) const;
    [[nodiscard]] int value(std::string_view checkBox) const;
    void setValue(std::string_view checkBox, int value) const;
    void setChecked(std::string_view menuEntry, bool checked) const;
    void openMenu(std::string_view barEntry) const;
    void setDescription(std::string_view control, const std::u16string& text) const;
    // Into the page's polite live region, whichever window speaks.
    void announce(const std::u16string& text) const;

private:
    std::string m_window;
};

}  // namespace web
