/*
 * Turns the presenter's control and menu ids into design names and passes each call on to the
 * PageWindow of the InputBox Builder. It keeps no copy of any field or check box, so a read
 * returns what the page holds at that moment, including what the user has just typed.
 */
#include "WebInputView.h"

namespace web {

using presenter::InputControlId;
using presenter::name;

std::u16string WebInputView::text(InputControlId field) const { return m_page.text(name(field)); }

void WebInputView::setText(InputControlId field, const std::u16string& text) {
    m_page.setText(name(field), text);
}

void WebInputView::setEnabled(InputControlId control, bool enabled) {
    m_page.setEnabled(name(control), enabled);
}

bool WebInputView::isEnabled(InputControlId control) const {
    return m_page.isEnabled(name(control));
}

void WebInputView::setFocus(InputControlId control) { m_page.setFocus(name(control)); }

void WebInputView::selectAll(InputControlId field) { m_page.selectAll(name(field)); }

int WebInputView::value(InputControlId checkBox) const { return m_page.value(name(checkBox)); }

void WebInputView::setValue(InputControlId checkBox, int value) {
    m_page.setValue(name(checkBox), value);
}

void WebInputView::openMenu(presenter::InputMenuId barEntry) { m_page.openMenu(name(barEntry)); }

void WebInputView::setChecked(presenter::InputMenuId item, bool checked) {
    m_page.setChecked(name(item), checked);
}

// Takes no id to translate, since the live region belongs to the page and not to a control.
void WebInputView::announce(const std::u16string& text) { m_page.announce(text); }

}  // namespace web
