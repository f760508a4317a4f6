/*
 * Forwards the presenter's calls to the page's controls and holds no control state of its own.
 * Each method turns its enum value into a design name with presenter::name and passes that to
 * m_page, so a control is found only if the page uses the same name. Closing is the exception: it
 * calls the page's script directly.
 */
#include "WebView.h"

#include <emscripten.h>

// The body is JavaScript, run in the page: AlertsmithPage must be defined there by the time
// close() is called, not when the program is compiled.
EM_JS(void, js_close, (), { AlertsmithPage.endProgram(); });

namespace web {

using presenter::name;

std::u16string WebView::text(presenter::ControlId field) const { return m_page.text(name(field)); }

void WebView::setText(presenter::ControlId field, const std::u16string& text) {
    m_page.setText(name(field), text);
}

void WebView::setEnabled(presenter::ControlId control, bool enabled) {
    m_page.setEnabled(name(control), enabled);
}

bool WebView::isEnabled(presenter::ControlId control) const {
    return m_page.isEnabled(name(control));
}

void WebView::openMenu(presenter::MenuId barEntry) { m_page.openMenu(name(barEntry)); }

void WebView::setFocus(presenter::ControlId control) { m_page.setFocus(name(control)); }

void WebView::selectAll(presenter::ControlId field) { m_page.selectAll(name(field)); }

int WebView::selectedOption(presenter::OptionGroup group) const {
    return m_page.selectedOption(name(group));
}

void WebView::selectOption(presenter::ControlId option) { m_page.selectOption(name(option)); }

int WebView::value(presenter::ControlId checkBox) const { return m_page.value(name(checkBox)); }

void WebView::setChecked(presenter::MenuId item, bool checked) {
    m_page.setChecked(name(item), checked);
}

void WebView::close() { js_close(); }

void WebView::setDescription(presenter::ControlId control, const std::u16string& text) {
    m_page.setDescription(name(control), text);
}

void WebView::announce(const std::u16string& text) { m_page.announce(text); }

void WebView::setValue(presenter::ControlId checkBox, int value) {
    m_page.setValue(name(checkBox), value);
}

}  // namespace web
