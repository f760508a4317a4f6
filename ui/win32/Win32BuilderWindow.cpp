// The builder window's message handling: the key preview and the message
// loop, the window's and the controls' messages turned into the presenter's
// handlers, and the presenter's view calls. Its building and layout live in
// Win32BuilderWindowLayout.cpp.
#include "Win32BuilderWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Text.h"
#include "presenter/BuilderPresenter.h"

namespace ui::win32 {
namespace {

namespace design = presenter::design;
using platform::win32::fromWide;
using platform::win32::HeldModifiers;
using platform::win32::toWide;

using presenter::ControlId;
using presenter::FocusCause;

bool isField(const design::Control& control) {
    return control.kind == design::Kind::TextBox || control.kind == design::Kind::MultiLineTextBox;
}

}  // namespace

Win32BuilderWindow::Win32BuilderWindow(HINSTANCE instance) : m_instance(instance) {}

Win32BuilderWindow::~Win32BuilderWindow() {
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
    if (m_font != nullptr) DeleteObject(m_font);
    if (m_boldFont != nullptr) DeleteObject(m_boldFont);
    for (HICON icon : m_icons) DestroyIcon(icon);
}

void Win32BuilderWindow::showModal() {
    ShowWindow(m_hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(m_hwnd);
    if (m_active != nullptr) SetFocus(m_active);
    MSG message{};
    while (!m_destroyed && GetMessageW(&message, nullptr, 0, 0) > 0) {
        const bool ours = message.hwnd == m_hwnd || IsChild(m_hwnd, message.hwnd);
        if (ours) {
            if (previewKey(message)) continue;
            // A letter typed on a button, a check box or an option would be
            // taken by the dialog manager for an access key; the window's
            // access keys are the presenter's, with Alt, and a character
            // goes only where it is typed.
            if (message.message == WM_CHAR) {
                DispatchMessageW(&message);
                continue;
            }
            if (IsDialogMessageW(m_hwnd, &message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Win32BuilderWindow::previewKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (m_presenter == nullptr) return false;
    // Every key, Tab included: Windows' virtual keys are the presenter's key
    // codes. The access keys and the shortcut are the presenter's: a key it
    // ran reaches neither the dialog manager nor the menu bar.
    const int key = static_cast<int>(message.wParam);
    std::optional<ControlId> focused;
    if (const Control* control = find(GetFocus())) focused = idOf(*control);
    bool swallowed = false;
    guarded([&] { swallowed = m_presenter->events().keyDown(focused, key, HeldModifiers()); });
    // Windows opens the menu bar when Alt is released with no key seen in
    // between: it is told of the Alt key's letter, which makes no character.
    if (swallowed && message.message == WM_SYSKEYDOWN)
        DefWindowProcW(m_hwnd, message.message, message.wParam, message.lParam);
    return swallowed;
}

void Win32BuilderWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (m_onFailure) m_onFailure(std::current_exception());
    }
}

LRESULT CALLBACK Win32BuilderWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Win32BuilderWindow*>(create->lpCreateParams);
        window->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32BuilderWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->onMessage(message, wParam, lParam);
}

LRESULT Win32BuilderWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NEXTDLGCTL: {
            // The message field's Tab (a multi-line field asks its window to
            // move on, as a dialog would).
            HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                           : GetNextDlgTabItem(m_hwnd, GetFocus(), wParam != 0);
            if (next != nullptr) SetFocus(next);
            return 0;
        }
        case DM_GETDEFID:
            // No command button is the window's default: Enter presses none.
            return 0;
        case WM_ACTIVATE:
            // Back from a message box, a dialog or another program: the focus
            // returns to the control that had it.
            if (LOWORD(wParam) != WA_INACTIVE && m_active != nullptr && HIWORD(wParam) == 0) {
                SetFocus(m_active);
                return 0;
            }
            break;
        case WM_SIZE:
            if (m_presenter != nullptr && (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED)) {
                const bool minimized = wParam == SIZE_MINIMIZED;
                guarded([&] { m_presenter->events().windowStateChanged(minimized); });
            }
            return 0;
        case WM_DPICHANGED: {
            layout(HIWORD(wParam));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            return 0;
        }
        case WM_CTLCOLORSTATIC: {
            // Labels, check boxes and options on the window's own face.
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(IsWindowEnabled(reinterpret_cast<HWND>(lParam)) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_HELP:
            // F1 is the key preview's; nothing else asks the window for help.
            return TRUE;
        case WM_CLOSE:
            // The platform's close command unloads the window without asking.
            close();
            return 0;
        case WM_DESTROY:
            m_destroyed = true;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void Win32BuilderWindow::onCommand(int id, int code) {
    if (m_presenter == nullptr) return;
    if (id >= kFirstMenuId && id < kFirstMenuId + presenter::kMenuCount) {
        const auto item = static_cast<presenter::MenuId>(id - kFirstMenuId);
        guarded([&] { m_presenter->events().menuChosen(item); });
        return;
    }
    const Control* control = findById(id);
    if (control == nullptr || code != BN_CLICKED) return;
    const ControlId clicked = idOf(*control);
    guarded([&] { m_presenter->events().clicked(clicked); });
}

LRESULT CALLBACK Win32BuilderWindow::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                 UINT_PTR, DWORD_PTR data) {
    auto* window = reinterpret_cast<Win32BuilderWindow*>(data);
    if (const Control* control = window->find(hwnd)) return window->onControlMessage(*control, message, wParam, lParam);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT Win32BuilderWindow::onControlMessage(const Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
    const design::Control& d = *control.design;
    switch (message) {
        case WM_SETFOCUS: {
            const LRESULT result = DefSubclassProc(control.hwnd, message, wParam, lParam);
            onFocusArrived(control, reinterpret_cast<HWND>(wParam));
            return result;
        }
        case WM_LBUTTONDOWN:
        case BM_CLICK: {
            // A button takes the focus on its press; an access key clicks it.
            ++m_pressing;
            const LRESULT result = DefSubclassProc(control.hwnd, message, wParam, lParam);
            --m_pressing;
            return result;
        }
        case WM_KEYDOWN:
            // A multi-line field in a window the dialog manager runs takes Esc
            // for "close the dialog"; here Esc is the window's key.
            if (wParam == VK_ESCAPE && d.kind == design::Kind::MultiLineTextBox) return 0;
            break;
        case WM_CHAR:
            if (isField(d) && m_presenter != nullptr) {
                auto key = static_cast<char16_t>(wParam);
                guarded([&] { key = m_presenter->events().typed(idOf(control), key, HeldModifiers()); });
                if (key == 0) return 0;
                wParam = static_cast<WPARAM>(key);
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control.hwnd, &Win32BuilderWindow::controlProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(control.hwnd, message, wParam, lParam);
}

ControlId Win32BuilderWindow::idOf(const Control& control) {
    return static_cast<ControlId>(control.design - design::kControls);
}

void Win32BuilderWindow::onFocusArrived(const Control& control, HWND from) {
    m_active = control.hwnd;
    if (m_presenter == nullptr) return;
    // From outside the window (a box, a dialog, another program, or nowhere):
    // the window's activation brings it back.
    const bool fromOutside = from == nullptr || (from != m_hwnd && !IsChild(m_hwnd, from));
    FocusCause cause = FocusCause::User;
    if (m_pressing > 0 || (GetKeyState(VK_MENU) & 0x8000) != 0 || (GetKeyState(VK_LBUTTON) & 0x8000) != 0)
        cause = FocusCause::Click;
    else if (fromOutside)
        cause = FocusCause::Window;
    const ControlId id = idOf(control);
    guarded([&] { m_presenter->events().focusArrived(id, cause); });
}

// --- presenter::BuilderView -------------------------------------------------

const Win32BuilderWindow::Control* Win32BuilderWindow::find(std::string_view name) const {
    for (const Control& c : m_controls)
        if (c.design->name == name) return &c;
    return nullptr;
}

const Win32BuilderWindow::Control* Win32BuilderWindow::find(HWND hwnd) const {
    if (hwnd == nullptr) return nullptr;
    for (const Control& c : m_controls)
        if (c.hwnd == hwnd) return &c;
    return nullptr;
}

const Win32BuilderWindow::Control* Win32BuilderWindow::findById(int id) const {
    for (const Control& c : m_controls)
        if (c.id == id) return &c;
    return nullptr;
}

std::vector<const Win32BuilderWindow::Control*> Win32BuilderWindow::group(presenter::OptionGroup optionGroup) const {
    std::vector<const Control*> options;
    for (const Control& c : m_controls)
        if (presenter::groupOf(idOf(c)) == optionGroup) options.push_back(&c);
    return options;
}

HWND Win32BuilderWindow::control(std::string_view name) const {
    const Control* c = find(name);
    return c != nullptr ? c->hwnd : nullptr;
}

HWND Win32BuilderWindow::control(ControlId id) const {
    for (const Control& c : m_controls)
        if (idOf(c) == id) return c.hwnd;
    return nullptr;
}

std::u16string Win32BuilderWindow::text(ControlId id) const {
    HWND hwnd = control(id);
    if (hwnd == nullptr) return {};
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return fromWide(text);
}

void Win32BuilderWindow::setText(ControlId id, const std::u16string& text) {
    if (HWND hwnd = control(id)) SetWindowTextW(hwnd, toWide(text).c_str());
}

void Win32BuilderWindow::setEnabled(ControlId id, bool enabled) {
    if (HWND hwnd = control(id)) EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

bool Win32BuilderWindow::isEnabled(ControlId id) const {
    HWND hwnd = control(id);
    return hwnd != nullptr && IsWindowEnabled(hwnd) != FALSE;
}

void Win32BuilderWindow::setValue(ControlId id, int value) {
    // BM_SETCHECK sends no BN_CLICKED: no Click follows.
    if (HWND hwnd = control(id)) SendMessageW(hwnd, BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32BuilderWindow::openMenu(presenter::MenuId item) {
    // The menu bar opens that entry as its letter would; posted, so that the
    // menu's own loop runs after the key that asked for it.
    const char letter = design::accessLetter(design::menuItem(item).caption);
    PostMessageW(m_hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(std::tolower(static_cast<unsigned char>(letter))));
}

void Win32BuilderWindow::setChecked(presenter::MenuId item, bool checked) {
    CheckMenuItem(m_menu, static_cast<UINT>(kFirstMenuId + presenter::row(item)),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32BuilderWindow::setFocus(ControlId id) {
    HWND hwnd = control(id);
    if (hwnd == nullptr) return;
    // Where the window cannot take the focus now (it is minimised, or a box
    // is over it), the control takes it when the window is activated again.
    m_active = hwnd;
    SetFocus(hwnd);
}

void Win32BuilderWindow::selectAll(ControlId id) {
    if (HWND hwnd = control(id)) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

int Win32BuilderWindow::selectedOption(presenter::OptionGroup optionGroup) const {
    for (const Control* option : group(optionGroup))
        if (SendMessageW(option->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return presenter::controlIndex(idOf(*option));
    return -1;
}

void Win32BuilderWindow::selectOption(ControlId id) {
    const std::optional<presenter::OptionGroup> optionGroup = presenter::groupOf(id);
    if (!optionGroup) return;
    for (const Control* option : group(*optionGroup))
        SendMessageW(option->hwnd, BM_SETCHECK, idOf(*option) == id ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Win32BuilderWindow::value(ControlId id) const {
    HWND hwnd = control(id);
    return hwnd != nullptr && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32BuilderWindow::minimize() { ShowWindow(m_hwnd, SW_MINIMIZE); }

void Win32BuilderWindow::close() {
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
}

void Win32BuilderWindow::announce(const std::u16string& text) {
    if (m_announcer == nullptr) return;
    const std::wstring words(text.begin(), text.end());
    SetWindowTextW(m_announcer, words.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_announcer, OBJID_CLIENT, CHILDID_SELF);
}

platform::WindowHandle Win32BuilderWindow::handle() const { return platform::WindowHandle(m_hwnd); }

}  // namespace ui::win32
