// The builder window's view of its presenter: the presenter's calls by
// control and menu id, and the window's reports to its events.
#include "Win32BuilderWindow.h"

#include "presenter/BuilderPresenter.h"

namespace ui::win32 {
namespace {

using presenter::ControlId;

std::vector<int> tabRows() {
    std::vector<int> rows;
    for (const ControlId id : presenter::design::kTabOrder) rows.push_back(presenter::row(id));
    return rows;
}

}  // namespace

Win32BuilderWindow::Win32BuilderWindow(HINSTANCE instance)
    : Win32FormWindow(instance, {presenter::design::kControls, presenter::design::kMenu, tabRows(),
                                 presenter::design::kWindowCaption, presenter::design::kClientWidth,
                                 presenter::design::kClientHeight, L"AlertsmithBuilderWindow"}) {}

bool Win32BuilderWindow::reportKeyDown(std::optional<int> focused, int key, presenter::Modifiers modifiers) {
    std::optional<ControlId> id;
    if (focused) id = static_cast<ControlId>(*focused);
    return m_presenter->events().keyDown(id, key, modifiers);
}

char16_t Win32BuilderWindow::reportTyped(int row, char16_t character, presenter::Modifiers modifiers) {
    return m_presenter->events().typed(static_cast<ControlId>(row), character, modifiers);
}

void Win32BuilderWindow::reportFocusArrived(int row, presenter::FocusCause cause) {
    m_presenter->events().focusArrived(static_cast<ControlId>(row), cause);
}

void Win32BuilderWindow::reportClicked(int row) { m_presenter->events().clicked(static_cast<ControlId>(row)); }

void Win32BuilderWindow::reportMenuChosen(int item) {
    m_presenter->events().menuChosen(static_cast<presenter::MenuId>(item));
}

void Win32BuilderWindow::reportWindowState(bool minimized) {
    m_presenter->events().windowStateChanged(minimized);
}

std::vector<int> Win32BuilderWindow::optionsOf(presenter::OptionGroup group) {
    std::vector<int> rows;
    for (int row = 0; row < presenter::kControlCount; ++row)
        if (presenter::groupOf(static_cast<ControlId>(row)) == group) rows.push_back(row);
    return rows;
}

std::u16string Win32BuilderWindow::text(ControlId id) const { return textAt(presenter::row(id)); }
void Win32BuilderWindow::setText(ControlId id, const std::u16string& text) { setTextAt(presenter::row(id), text); }
void Win32BuilderWindow::setEnabled(ControlId id, bool enabled) { setEnabledAt(presenter::row(id), enabled); }
bool Win32BuilderWindow::isEnabled(ControlId id) const { return isEnabledAt(presenter::row(id)); }
void Win32BuilderWindow::setValue(ControlId id, int value) { setValueAt(presenter::row(id), value); }
int Win32BuilderWindow::value(ControlId id) const { return valueAt(presenter::row(id)); }
void Win32BuilderWindow::openMenu(presenter::MenuId item) { openMenuAt(presenter::row(item)); }
void Win32BuilderWindow::setChecked(presenter::MenuId item, bool checked) {
    setCheckedAt(presenter::row(item), checked);
}
void Win32BuilderWindow::setFocus(ControlId id) { setFocusAt(presenter::row(id)); }
void Win32BuilderWindow::selectAll(ControlId id) { selectAllAt(presenter::row(id)); }
void Win32BuilderWindow::minimize() { minimizeWindow(); }
void Win32BuilderWindow::close() { closeWindow(); }
void Win32BuilderWindow::announce(const std::u16string& text) { announceText(text); }
void Win32BuilderWindow::setDescription(ControlId id, const std::u16string& text) {
    describeAt(presenter::row(id), text);
}
platform::WindowHandle Win32BuilderWindow::handle() const { return windowHandle(); }

int Win32BuilderWindow::selectedOption(presenter::OptionGroup group) const {
    for (const int row : optionsOf(group))
        if (isSelectedAt(row)) return presenter::controlIndex(static_cast<ControlId>(row));
    return -1;
}

void Win32BuilderWindow::selectOption(ControlId id) {
    if (const std::optional<presenter::OptionGroup> group = presenter::groupOf(id))
        selectAmong(optionsOf(*group), presenter::row(id));
}

}  // namespace ui::win32
