#include "Win32FormView.h"

#include "presenter/BuilderPresenter.h"
#include "presenter/BuilderView.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/InputBuilderView.h"

namespace ui::win32 {
namespace {

template <class Form>
FormTables tablesOf(std::string_view caption, int clientWidth, int clientHeight, const wchar_t* windowClass) {
    std::vector<int> tabOrder;
    for (const auto id : Form::kTabOrder) tabOrder.push_back(static_cast<int>(id));
    return {Form::kControls, Form::kMenu, std::move(tabOrder), caption, clientWidth, clientHeight, windowClass};
}

}  // namespace

template <class Form>
Win32FormView<Form>::Win32FormView(HINSTANCE instance, std::string_view caption, int clientWidth,
                                   int clientHeight, const wchar_t* windowClass)
    : Win32FormWindow(instance, tablesOf<Form>(caption, clientWidth, clientHeight, windowClass)) {}

template <class Form>
bool Win32FormView<Form>::reportKeyDown(std::optional<int> focused, int key, presenter::Modifiers modifiers) {
    std::optional<ControlId> id;
    if (focused) id = static_cast<ControlId>(*focused);
    return m_presenter->events().keyDown(id, key, modifiers);
}

template <class Form>
char16_t Win32FormView<Form>::reportTyped(int row, char16_t character, presenter::Modifiers modifiers) {
    return m_presenter->events().typed(static_cast<ControlId>(row), character, modifiers);
}

template <class Form>
void Win32FormView<Form>::reportFocusArrived(int row, presenter::FocusCause cause) {
    m_presenter->events().focusArrived(static_cast<ControlId>(row), cause);
}

template <class Form>
void Win32FormView<Form>::reportClicked(int row) {
    m_presenter->events().clicked(static_cast<ControlId>(row));
}

template <class Form>
void Win32FormView<Form>::reportMenuChosen(int item) {
    m_presenter->events().menuChosen(static_cast<MenuId>(item));
}

template <class Form>
void Win32FormView<Form>::reportWindowState(bool minimized) {
    m_presenter->events().windowStateChanged(minimized);
}

template <class Form>
std::u16string Win32FormView<Form>::text(ControlId id) const {
    return textAt(static_cast<int>(id));
}
template <class Form>
void Win32FormView<Form>::setText(ControlId id, const std::u16string& text) {
    setTextAt(static_cast<int>(id), text);
}
template <class Form>
void Win32FormView<Form>::setEnabled(ControlId id, bool enabled) {
    setEnabledAt(static_cast<int>(id), enabled);
}
template <class Form>
bool Win32FormView<Form>::isEnabled(ControlId id) const {
    return isEnabledAt(static_cast<int>(id));
}
template <class Form>
void Win32FormView<Form>::setValue(ControlId id, int value) {
    setValueAt(static_cast<int>(id), value);
}
template <class Form>
int Win32FormView<Form>::value(ControlId id) const {
    return valueAt(static_cast<int>(id));
}
template <class Form>
void Win32FormView<Form>::openMenu(MenuId item) {
    openMenuAt(static_cast<int>(item));
}
template <class Form>
void Win32FormView<Form>::setChecked(MenuId item, bool checked) {
    setCheckedAt(static_cast<int>(item), checked);
}
template <class Form>
void Win32FormView<Form>::setFocus(ControlId id) {
    setFocusAt(static_cast<int>(id));
}
template <class Form>
void Win32FormView<Form>::selectAll(ControlId id) {
    selectAllAt(static_cast<int>(id));
}
template <class Form>
void Win32FormView<Form>::minimize() {
    minimizeWindow();
}
template <class Form>
void Win32FormView<Form>::close() {
    closeWindow();
}
template <class Form>
void Win32FormView<Form>::announce(const std::u16string& text) {
    announceText(text);
}
template <class Form>
platform::WindowHandle Win32FormView<Form>::handle() const {
    return windowHandle();
}

template class Win32FormView<presenter::MsgForm>;
template class Win32FormView<presenter::InputForm>;

}  // namespace ui::win32
