// A window's message handling: the key preview and the message loop, the
// window's and the controls' messages turned into the reports to its
// presenter, and the presenter's calls. Its building and layout live in
// Win32FormWindowLayout.cpp.
#include "Win32FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Text.h"

namespace ui::win32 {
namespace {

namespace design = presenter::design;
using platform::win32::fromWide;
using platform::win32::HeldModifiers;
using platform::win32::toWide;

using presenter::FocusCause;

bool isField(const design::Control& control) {
    return control.kind == design::Kind::TextBox || control.kind == design::Kind::MultiLineTextBox;
}

// The program's windows that are open, for the one message loop to hand
// each its own messages.
thread_local std::vector<Win32FormWindow*> t_windows;

}  // namespace

Win32FormWindow::Win32FormWindow(HINSTANCE instance, FormTables tables)
    : m_instance(instance), m_tables(std::move(tables)) {}

Win32FormWindow::~Win32FormWindow() {
    std::erase(t_windows, this);
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
    if (m_font != nullptr) DeleteObject(m_font);
    if (m_boldFont != nullptr) DeleteObject(m_boldFont);
    for (HICON icon : m_icons) DestroyIcon(icon);
}

void Win32FormWindow::showAndActivate() {
    ShowWindow(m_hwnd, IsIconic(m_hwnd) ? SW_RESTORE : SW_SHOWNORMAL);
    SetForegroundWindow(m_hwnd);
    if (m_active != nullptr) SetFocus(m_active);
}

void Win32FormWindow::showModal(const std::function<void()>& whenShown) {
    showAndActivate();
    m_running = true;
    if (whenShown) guarded(whenShown);
    MSG message{};
    while (!m_destroyed && GetMessageW(&message, nullptr, 0, 0) > 0) {
        bool done = false;
        // A copy: a window's handler may open or close windows.
        const std::vector<Win32FormWindow*> windows = t_windows;
        for (Win32FormWindow* window : windows)
            if (window->owns(message)) {
                done = window->preTranslate(message);
                break;
            }
        if (done) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    m_running = false;
}

bool Win32FormWindow::owns(const MSG& message) const {
    return !m_destroyed && m_hwnd != nullptr &&
           (message.hwnd == m_hwnd || IsChild(m_hwnd, message.hwnd));
}

bool Win32FormWindow::preTranslate(MSG& message) {
    if (previewKey(message)) return true;
    // A letter typed on a button, a check box or an option would be taken by
    // the dialog manager for an access key; the window's access keys are the
    // presenter's, with Alt, and a character goes only where it is typed.
    if (message.message == WM_CHAR) {
        DispatchMessageW(&message);
        return true;
    }
    return IsDialogMessageW(m_hwnd, &message) != FALSE;
}

bool Win32FormWindow::previewKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    if (!connected()) return false;
    // Every key, Tab included: Windows' virtual keys are the presenter's key
    // codes. The access keys and the shortcut are the presenter's: a key it
    // ran reaches neither the dialog manager nor the menu bar.
    const int key = static_cast<int>(message.wParam);
    std::optional<int> focused;
    if (const Control* control = find(GetFocus())) focused = rowOf(*control);
    bool swallowed = false;
    guarded([&] { swallowed = reportKeyDown(focused, key, HeldModifiers()); });
    // Windows opens the menu bar when Alt is released with no key seen in
    // between: it is told of the Alt key's letter, which makes no character.
    if (swallowed && message.message == WM_SYSKEYDOWN)
        DefWindowProcW(m_hwnd, message.message, message.wParam, message.lParam);
    return swallowed;
}

void Win32FormWindow::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (m_onFailure) m_onFailure(std::current_exception());
    }
}

LRESULT CALLBACK Win32FormWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Win32FormWindow*>(create->lpCreateParams);
        window->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        t_windows.push_back(window);
    }
    auto* window = reinterpret_cast<Win32FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->onMessage(message, wParam, lParam);
}

LRESULT Win32FormWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
            if (LOWORD(wParam) != WA_INACTIVE && m_onUse) m_onUse(true);
            // Back from a message box, a dialog or another program: the focus
            // returns to the control that had it.
            if (LOWORD(wParam) != WA_INACTIVE && m_active != nullptr && HIWORD(wParam) == 0) {
                SetFocus(m_active);
                return 0;
            }
            break;
        case WM_SIZE:
            if (connected() && (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED)) {
                const bool minimized = wParam == SIZE_MINIMIZED;
                guarded([&] { reportWindowState(minimized); });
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
            closeWindow();
            return 0;
        case WM_DESTROY:
            m_destroyed = true;
            std::erase(t_windows, this);
            if (m_onUse) m_onUse(false);
            // The window whose loop runs the program's messages ends it.
            if (m_running) PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void Win32FormWindow::onCommand(int id, int code) {
    if (!connected()) return;
    if (id >= kFirstMenuId && id < kFirstMenuId + static_cast<int>(m_tables.menu.size())) {
        const int item = id - kFirstMenuId;
        guarded([&] { reportMenuChosen(item); });
        return;
    }
    const Control* control = findById(id);
    if (control == nullptr || code != BN_CLICKED) return;
    const int clicked = rowOf(*control);
    guarded([&] { reportClicked(clicked); });
}

LRESULT CALLBACK Win32FormWindow::controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR data) {
    auto* window = reinterpret_cast<Win32FormWindow*>(data);
    if (const Control* control = window->find(hwnd)) return window->onControlMessage(*control, message, wParam, lParam);
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT Win32FormWindow::onControlMessage(const Control& control, UINT message, WPARAM wParam, LPARAM lParam) {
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
            if (isField(d) && connected()) {
                auto key = static_cast<char16_t>(wParam);
                guarded([&] { key = reportTyped(rowOf(control), key, HeldModifiers()); });
                if (key == 0) return 0;
                wParam = static_cast<WPARAM>(key);
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control.hwnd, &Win32FormWindow::controlProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(control.hwnd, message, wParam, lParam);
}

int Win32FormWindow::rowOf(const Control& control) const {
    return static_cast<int>(control.design - m_tables.controls.data());
}

void Win32FormWindow::onFocusArrived(const Control& control, HWND from) {
    m_active = control.hwnd;
    if (!connected()) return;
    // From outside the window (a box, a dialog, another program, or nowhere):
    // the window's activation brings it back.
    const bool fromOutside = from == nullptr || (from != m_hwnd && !IsChild(m_hwnd, from));
    FocusCause cause = FocusCause::User;
    if (m_pressing > 0 || (GetKeyState(VK_MENU) & 0x8000) != 0 || (GetKeyState(VK_LBUTTON) & 0x8000) != 0)
        cause = FocusCause::Click;
    else if (fromOutside)
        cause = FocusCause::Window;
    const int row = rowOf(control);
    guarded([&] { reportFocusArrived(row, cause); });
}

// --- what the presenter asks ------------------------------------------------

const Win32FormWindow::Control* Win32FormWindow::find(std::string_view name) const {
    for (const Control& c : m_controls)
        if (c.design->name == name) return &c;
    return nullptr;
}

const Win32FormWindow::Control* Win32FormWindow::find(HWND hwnd) const {
    if (hwnd == nullptr) return nullptr;
    for (const Control& c : m_controls)
        if (c.hwnd == hwnd) return &c;
    return nullptr;
}

const Win32FormWindow::Control* Win32FormWindow::findById(int id) const {
    for (const Control& c : m_controls)
        if (c.id == id) return &c;
    return nullptr;
}

HWND Win32FormWindow::control(std::string_view name) const {
    const Control* c = find(name);
    return c != nullptr ? c->hwnd : nullptr;
}

HWND Win32FormWindow::controlAt(int row) const {
    for (const Control& c : m_controls)
        if (rowOf(c) == row) return c.hwnd;
    return nullptr;
}

std::u16string Win32FormWindow::textAt(int row) const {
    HWND hwnd = controlAt(row);
    if (hwnd == nullptr) return {};
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return fromWide(text);
}

void Win32FormWindow::setTextAt(int row, const std::u16string& text) {
    if (HWND hwnd = controlAt(row)) SetWindowTextW(hwnd, toWide(text).c_str());
}

void Win32FormWindow::setEnabledAt(int row, bool enabled) {
    if (HWND hwnd = controlAt(row)) EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

bool Win32FormWindow::isEnabledAt(int row) const {
    HWND hwnd = controlAt(row);
    return hwnd != nullptr && IsWindowEnabled(hwnd) != FALSE;
}

void Win32FormWindow::setValueAt(int row, int value) {
    // BM_SETCHECK sends no BN_CLICKED: no Click follows.
    if (HWND hwnd = controlAt(row)) SendMessageW(hwnd, BM_SETCHECK, value == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Win32FormWindow::valueAt(int row) const {
    HWND hwnd = controlAt(row);
    return hwnd != nullptr && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32FormWindow::openMenuAt(int item) {
    // The menu bar opens that entry as its letter would; posted, so that the
    // menu's own loop runs after the key that asked for it.
    const char letter = design::accessLetter(m_tables.menu[static_cast<std::size_t>(item)].caption);
    PostMessageW(m_hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(std::tolower(static_cast<unsigned char>(letter))));
}

void Win32FormWindow::setCheckedAt(int item, bool checked) {
    CheckMenuItem(m_menu, static_cast<UINT>(kFirstMenuId + item),
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32FormWindow::setFocusAt(int row) {
    HWND hwnd = controlAt(row);
    if (hwnd == nullptr) return;
    // Where the window cannot take the focus now (it is minimised, or a box
    // is over it), the control takes it when the window is activated again.
    m_active = hwnd;
    SetFocus(hwnd);
}

void Win32FormWindow::selectAllAt(int row) {
    if (HWND hwnd = controlAt(row)) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

bool Win32FormWindow::isSelectedAt(int row) const {
    HWND hwnd = controlAt(row);
    return hwnd != nullptr && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32FormWindow::selectAmong(const std::vector<int>& group, int row) {
    for (const int option : group)
        if (HWND hwnd = controlAt(option))
            SendMessageW(hwnd, BM_SETCHECK, option == row ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32FormWindow::minimizeWindow() { ShowWindow(m_hwnd, SW_MINIMIZE); }

void Win32FormWindow::closeWindow() {
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
}

void Win32FormWindow::announceText(const std::u16string& text) {
    if (m_announcer == nullptr) return;
    const std::wstring words(text.begin(), text.end());
    SetWindowTextW(m_announcer, words.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_announcer, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace ui::win32
