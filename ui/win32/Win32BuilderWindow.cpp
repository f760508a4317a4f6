#include "Win32BuilderWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/Win32Text.h"
#include "presenter/BuilderPresenter.h"

namespace ui::win32 {
namespace {

namespace design = presenter::design;
using platform::win32::fromWide;
using platform::win32::toWide;

constexpr wchar_t kWindowClass[] = L"AlertsmithBuilderWindow";
constexpr int kFirstControlId = 1000;
constexpr int kFirstMenuId = 2000;
// The window's style: a fixed single border, a caption with the system menu
// and the minimise button, no maximise button.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// The design's dialog font: 8 points, and the browse button's own.
constexpr int kDialogFontPoints = 8;
constexpr int kBrowseFontHundredthPoints = 825;

std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

// "optIcon(3)" -> ("optIcon", 3); a name without an index -> (name, -1).
std::pair<std::string_view, int> splitName(std::string_view name) {
    const std::size_t open = name.find('(');
    if (open == std::string_view::npos || name.back() != ')') return {name, -1};
    int index = 0;
    for (std::size_t i = open + 1; i + 1 < name.size(); ++i) index = index * 10 + (name[i] - '0');
    return {name.substr(0, open), index};
}

// Windows 10's per-monitor DPI functions, looked up at run time so that the
// program still starts (at the system DPI) on a Windows without them.
struct DpiFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
    DpiFunctions() {
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            dpiForWindow = reinterpret_cast<decltype(dpiForWindow)>(
                reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
            adjustForDpi = reinterpret_cast<decltype(adjustForDpi)>(
                reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
        }
    }
};
const DpiFunctions& dpiFunctions() {
    static const DpiFunctions functions;
    return functions;
}

UINT dpiOf(HWND hwnd) {
    if (dpiFunctions().dpiForWindow != nullptr && hwnd != nullptr)
        if (const UINT dpi = dpiFunctions().dpiForWindow(hwnd); dpi != 0) return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

HFONT makeFont(const wchar_t* face, int hundredthPoints, int weight, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(hundredthPoints, static_cast<int>(dpi), 7200);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// A font's dialog base units: its average character width, as Windows
// measures it for dialogs, and its height.
SIZE baseUnitsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(dc, alphabet, 52, &letters);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// The size a label's caption needs in `font`.
SIZE captionSize(HFONT font, const std::wstring& caption) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT box{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {box.right - box.left, box.bottom - box.top};
}

const wchar_t* systemIconOf(design::Picture picture) {
    switch (picture) {
        case design::Picture::Information: return IDI_INFORMATION;
        case design::Picture::Exclamation: return IDI_WARNING;
        case design::Picture::Question: return IDI_QUESTION;
        case design::Picture::Critical: return IDI_ERROR;
        case design::Picture::None: break;
    }
    return nullptr;
}

// A standard icon drawn for `size` pixels: common controls 6 scale the
// large picture down, older ones give the nearest size they have.
HICON loadSystemIcon(const wchar_t* name, int size) {
    using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
    static const auto scaleDown = [] {
        HMODULE controls = GetModuleHandleW(L"comctl32.dll");
        return controls == nullptr ? ScaleDown{}
                                   : reinterpret_cast<ScaleDown>(reinterpret_cast<void*>(
                                         GetProcAddress(controls, "LoadIconWithScaleDown")));
    }();
    HICON icon = nullptr;
    if (scaleDown != nullptr && SUCCEEDED(scaleDown(nullptr, name, size, size, &icon))) return icon;
    return CopyIcon(static_cast<HICON>(LoadImageW(nullptr, name, IMAGE_ICON, size, size, LR_SHARED)));
}

bool isField(const design::Control& control) {
    return control.kind == design::Kind::TextBox || control.kind == design::Kind::MultiLineTextBox;
}

}  // namespace

Win32BuilderWindow::Win32BuilderWindow(HINSTANCE instance) : m_instance(instance) {}

Win32BuilderWindow::~Win32BuilderWindow() {
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
    if (m_accelerators != nullptr) DestroyAcceleratorTable(m_accelerators);
    if (m_font != nullptr) DeleteObject(m_font);
    if (m_boldFont != nullptr) DeleteObject(m_boldFont);
    for (HICON icon : m_icons) DestroyIcon(icon);
}

bool Win32BuilderWindow::create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Win32BuilderWindow::windowProc;
    windowClass.hInstance = m_instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(m_instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(m_instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    RegisterClassExW(&windowClass);

    createMenu();
    const std::wstring caption = wide(design::kWindowCaption);
    m_hwnd = CreateWindowExW(kWindowExStyle, kWindowClass, caption.c_str(), kWindowStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, m_menu, m_instance,
                             this);
    if (m_hwnd == nullptr) return false;
    createControls();
    layout(dpiOf(m_hwnd));
    // The message field has the focus when the window first shows.
    m_active = control("txtSetting(0)");
    return true;
}

void Win32BuilderWindow::createMenu() {
    m_menu = CreateMenu();
    HMENU dropDown = nullptr;
    HMENU subMenu = nullptr;
    std::vector<ACCEL> accelerators;
    for (std::size_t i = 0; i < std::size(design::kMenu); ++i) {
        const design::MenuItem& item = design::kMenu[i];
        const auto id = static_cast<UINT>(kFirstMenuId + static_cast<int>(i));
        std::wstring caption = wide(item.caption);
        if (item.shortcut == "Ctrl+A") {
            caption += L"\tCtrl+A";
            accelerators.push_back({FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(id)});
        }
        switch (item.place) {
            case design::MenuPlace::BarCommand:
                AppendMenuW(m_menu, MF_STRING, id, caption.c_str());
                break;
            case design::MenuPlace::BarMenu:
                dropDown = CreatePopupMenu();
                AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(dropDown), caption.c_str());
                break;
            case design::MenuPlace::InMenu:
            case design::MenuPlace::CheckItem:
                AppendMenuW(dropDown, MF_STRING | MF_UNCHECKED, id, caption.c_str());
                break;
            case design::MenuPlace::Separator:
                AppendMenuW(dropDown, MF_SEPARATOR, 0, nullptr);
                break;
            case design::MenuPlace::SubMenu:
                subMenu = CreatePopupMenu();
                AppendMenuW(dropDown, MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu),
                            caption.c_str());
                break;
            case design::MenuPlace::RadioItem:
                AppendMenuW(subMenu, MF_STRING, id, caption.c_str());
                break;
        }
        if (item.place == design::MenuPlace::RadioItem) {
            // A bullet rather than a tick, as radio entries show it.
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            info.fType = MFT_STRING | MFT_RADIOCHECK;
            info.fState = item.checked ? MFS_CHECKED : MFS_UNCHECKED;
            SetMenuItemInfoW(m_menu, id, FALSE, &info);
        }
    }
    if (!accelerators.empty())
        m_accelerators = CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

void Win32BuilderWindow::createControls() {
    // Created in the tab order, which is the order the dialog manager moves
    // the focus in; the images last, since they take no focus and would
    // otherwise split the icon options into groups of one.
    std::vector<const design::Control*> order;
    for (const design::Control& c : design::kControls)
        if (c.kind != design::Kind::Image) order.push_back(&c);
    for (const design::Control& c : design::kControls)
        if (c.kind == design::Kind::Image) order.push_back(&c);

    m_controls.reserve(order.size());
    std::string_view previousFrame;
    bool previousWasOption = false;
    for (const design::Control* c : order) {
        const int id = kFirstControlId + static_cast<int>(c - design::kControls);
        const wchar_t* windowClass = WC_BUTTONW;
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        // Each control but an option that follows another of its frame starts
        // a group: arrow keys move only among the options of one frame.
        const bool continuesGroup =
            c->kind == design::Kind::Option && previousWasOption && c->container == previousFrame;
        if (!continuesGroup) style |= WS_GROUP;
        switch (c->kind) {
            case design::Kind::Label:
                windowClass = WC_STATICW;
                style |= SS_LEFT;
                break;
            case design::Kind::TextBox:
                windowClass = WC_EDITW;
                style |= WS_TABSTOP | ES_AUTOHSCROLL;
                exStyle = WS_EX_CLIENTEDGE;
                break;
            case design::Kind::MultiLineTextBox:
                windowClass = WC_EDITW;
                // Wraps at its width, no scroll bars; Enter starts a new line.
                style |= WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
                exStyle = WS_EX_CLIENTEDGE;
                break;
            case design::Kind::Frame:
                style |= BS_GROUPBOX;
                break;
            case design::Kind::CommandButton:
                style |= WS_TABSTOP | BS_PUSHBUTTON;
                break;
            case design::Kind::CheckBox:
                style |= WS_TABSTOP | BS_AUTOCHECKBOX;
                break;
            case design::Kind::Option:
                // Only the selected option of a group is its tab stop; the
                // buttons move the stop along as the selection changes.
                style |= BS_AUTORADIOBUTTON | (c->value != 0 ? WS_TABSTOP : 0);
                break;
            case design::Kind::Image:
                windowClass = WC_STATICW;
                style |= SS_ICON | SS_REALSIZEIMAGE;
                break;
        }
        if (!c->enabled) style |= WS_DISABLED;
        const std::wstring caption = c->kind == design::Kind::Image ? std::wstring() : wide(c->caption);
        HWND hwnd = CreateWindowExW(exStyle, windowClass, caption.c_str(), style, 0, 0, 0, 0, m_hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, nullptr);
        if ((c->kind == design::Kind::CheckBox || c->kind == design::Kind::Option) && c->value != 0)
            SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        m_controls.push_back({c, hwnd, id});
        previousFrame = c->container;
        previousWasOption = c->kind == design::Kind::Option;
    }
    for (const Control& c : m_controls)
        SetWindowSubclass(c.hwnd, &Win32BuilderWindow::controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Win32BuilderWindow::layout(UINT dpi) {
    m_dpi = dpi;
    if (m_font != nullptr) DeleteObject(m_font);
    if (m_boldFont != nullptr) DeleteObject(m_boldFont);
    m_font = makeFont(L"MS Shell Dlg 2", kDialogFontPoints * 100, FW_NORMAL, dpi);
    m_boldFont = makeFont(L"MS Sans Serif", kBrowseFontHundredthPoints, FW_BOLD, dpi);
    for (HICON icon : m_icons) DestroyIcon(icon);
    m_icons.clear();

    // Twips to pixels through the font's base units: the design was laid out
    // at 15 twips a pixel for a font of 6 x 13 base units.
    const SIZE base = baseUnitsOf(m_font);
    const auto x = [&](int twips) {
        return static_cast<int>(std::lround(twips / design::kTwipsPerPixel * base.cx / design::kDesignCharWidth));
    };
    const auto y = [&](int twips) {
        return static_cast<int>(std::lround(twips / design::kTwipsPerPixel * base.cy / design::kDesignCharHeight));
    };

    for (const Control& c : m_controls) {
        int left = c.design->left;
        int top = c.design->top;
        if (!c.design->container.empty())
            if (const Control* frame = find(c.design->container)) {
                left += frame->design->left;
                top += frame->design->top;
            }
        int width = x(c.design->width);
        int height = y(c.design->height);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.design->name == "cmdBrowse" ? m_boldFont : m_font), FALSE);
        if (c.design->kind == design::Kind::Label) {
            // Labels size themselves to their captions.
            std::wstring caption = wide(c.design->caption);
            const SIZE needed = captionSize(m_font, caption);
            width = std::max(width, static_cast<int>(needed.cx));
            height = std::max(height, static_cast<int>(needed.cy));
        } else if (c.design->kind == design::Kind::Image) {
            // The picture at its natural size: 32 pixels at 96 DPI.
            const int size = MulDiv(32, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
            HICON icon = loadSystemIcon(systemIconOf(c.design->picture), size);
            if (icon != nullptr) {
                m_icons.push_back(icon);
                SendMessageW(c.hwnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
            width = height = size;
        }
        SetWindowPos(c.hwnd, nullptr, x(left), y(top), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    RECT frame{0, 0, x(design::kClientWidth), y(design::kClientHeight)};
    if (dpiFunctions().adjustForDpi != nullptr)
        dpiFunctions().adjustForDpi(&frame, kWindowStyle, TRUE, kWindowExStyle, dpi);
    else
        AdjustWindowRectEx(&frame, kWindowStyle, TRUE, kWindowExStyle);
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The menu bar may take more than one line in a narrow window; the client
    // area keeps the design's height whatever it takes.
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int missing = y(design::kClientHeight) - (client.bottom - client.top);
    if (missing != 0)
        SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + missing,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

platform::Size Win32BuilderWindow::outerSize() const {
    RECT frame{};
    GetWindowRect(m_hwnd, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Win32BuilderWindow::moveTo(int left, int top) {
    SetWindowPos(m_hwnd, nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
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
            if (m_accelerators != nullptr && TranslateAcceleratorW(m_hwnd, m_accelerators, &message)) continue;
            if (IsDialogMessageW(m_hwnd, &message)) continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Win32BuilderWindow::previewKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const int key = static_cast<int>(message.wParam);
    if (key == VK_TAB || m_presenter == nullptr) return false;
    const int shift = ((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? 1 : 0) |
                      ((GetKeyState(VK_CONTROL) & 0x8000) != 0 ? 2 : 0) |
                      ((GetKeyState(VK_MENU) & 0x8000) != 0 ? 4 : 0);
    guarded([&] { m_presenter->FormKeyDown(key, shift); });
    if (key == VK_F1 && shift == 0) {
        // Help on the focused control, instead of the system's WM_HELP.
        if (const Control* focused = find(GetFocus()))
            guarded([&] { m_presenter->ControlHelp(focused->design->name); });
        return true;
    }
    return false;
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
                guarded([&] { m_presenter->FormResize(minimized); });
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
    if (id >= kFirstMenuId && id < kFirstMenuId + static_cast<int>(std::size(design::kMenu))) {
        const std::string_view name = design::kMenu[id - kFirstMenuId].name;
        guarded([&] { m_presenter->menuClick(name); });
        return;
    }
    const Control* control = findById(id);
    if (control == nullptr || code != BN_CLICKED) return;
    const auto [array, index] = splitName(control->design->name);
    guarded([&, array = array, index = index] {
        if (array == "optIcon") m_presenter->optIconClick(index);
        else if (array == "optButton") m_presenter->optButtonClick(index);
        else if (array == "optModalState") m_presenter->optModalStateClick(index);
        else if (array == "optPasteSettings") m_presenter->optPasteSettingsClick(index);
        else if (array == "chkOmitDefault") m_presenter->chkOmitDefaultClick();
        else if (array == "cmdBrowse") m_presenter->cmdBrowseClick();
        else if (array == "cmdReset") m_presenter->cmdResetClick();
        else if (array == "cmdShow") m_presenter->cmdShowClick();
        else if (array == "cmdPaste") m_presenter->cmdPasteClick();
        else if (array == "cmdDefaultButton") m_presenter->cmdDefaultButtonClick(index);
    });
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
            onFocusArrived(control);
            return result;
        }
        case WM_KEYDOWN:
            // A multi-line field in a window the dialog manager runs takes Esc
            // for "close the dialog"; here Esc is the window's key.
            if (wParam == VK_ESCAPE && d.kind == design::Kind::MultiLineTextBox) return 0;
            break;
        case WM_CHAR:
            if (isField(d) && m_presenter != nullptr) {
                // Only typed characters: the editing keys (Ctrl+C, Ctrl+V,
                // Ctrl+X, Ctrl+Z) are no KeyPress.
                const bool editingKey = wParam < 32 && wParam != 8 && wParam != 13 && wParam != 27;
                if (!editingKey) {
                    int key = static_cast<int>(wParam);
                    const int index = splitName(d.name).second;
                    guarded([&] { key = m_presenter->txtSettingKeyPress(index, key); });
                    if (key == 0) return 0;
                    wParam = static_cast<WPARAM>(key);
                }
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

void Win32BuilderWindow::onFocusArrived(const Control& control) {
    const bool ordered = m_orderedMove;
    if (control.hwnd == m_active) {
        // Back from a box, a dialog or another program: no event, unless the
        // presenter sent the focus here while it could not arrive.
        if (m_gotFocusPending && isField(*control.design) && m_presenter != nullptr) {
            m_gotFocusPending = false;
            const int index = splitName(control.design->name).second;
            guarded([&] { m_presenter->txtSettingGotFocus(index); });
        }
        return;
    }
    const Control* previous = find(m_active);
    m_active = control.hwnd;
    m_gotFocusPending = false;
    if (m_presenter == nullptr) return;
    if (previous != nullptr && isField(*previous->design) && !ordered) {
        const int index = splitName(previous->design->name).second;
        guarded([&] { m_presenter->txtSettingLostFocus(index); });
    }
    if (isField(*control.design) && GetFocus() == control.hwnd) {
        const int index = splitName(control.design->name).second;
        guarded([&] { m_presenter->txtSettingGotFocus(index); });
    }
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

std::vector<const Win32BuilderWindow::Control*> Win32BuilderWindow::group(std::string_view arrayName) const {
    std::vector<const Control*> options;
    for (const Control& c : m_controls)
        if (splitName(c.design->name).first == arrayName) options.push_back(&c);
    return options;
}

HWND Win32BuilderWindow::control(std::string_view name) const {
    const Control* c = find(name);
    return c != nullptr ? c->hwnd : nullptr;
}

std::u16string Win32BuilderWindow::text(std::string_view name) const {
    HWND hwnd = control(name);
    if (hwnd == nullptr) return {};
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return fromWide(text);
}

void Win32BuilderWindow::setText(std::string_view name, const std::u16string& text) {
    if (HWND hwnd = control(name)) SetWindowTextW(hwnd, toWide(text).c_str());
}

void Win32BuilderWindow::setEnabled(std::string_view name, bool enabled) {
    if (HWND hwnd = control(name)) {
        EnableWindow(hwnd, enabled ? TRUE : FALSE);
        return;
    }
    for (std::size_t i = 0; i < std::size(design::kMenu); ++i)
        if (design::kMenu[i].name == name) {
            EnableMenuItem(m_menu, static_cast<UINT>(kFirstMenuId + static_cast<int>(i)),
                           MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
            DrawMenuBar(m_hwnd);
        }
}

void Win32BuilderWindow::setChecked(std::string_view name, bool checked) {
    for (std::size_t i = 0; i < std::size(design::kMenu); ++i)
        if (design::kMenu[i].name == name) {
            CheckMenuItem(m_menu, static_cast<UINT>(kFirstMenuId + static_cast<int>(i)),
                          MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
        }
}

void Win32BuilderWindow::setFocus(std::string_view name) {
    HWND hwnd = control(name);
    if (hwnd == nullptr) return;
    m_orderedMove = true;
    SetFocus(hwnd);
    m_orderedMove = false;
    if (GetFocus() != hwnd) {
        // The window cannot take the focus now (it is minimised, or a box is
        // over it): the control is the active one when the focus comes back.
        m_active = hwnd;
        m_gotFocusPending = true;
    }
}

void Win32BuilderWindow::selectAll(std::string_view name) {
    if (HWND hwnd = control(name)) SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

int Win32BuilderWindow::selectedOption(std::string_view groupName) const {
    for (const Control* option : group(groupName))
        if (SendMessageW(option->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return splitName(option->design->name).second;
    return -1;
}

void Win32BuilderWindow::selectOption(std::string_view name) {
    const auto [array, index] = splitName(name);
    for (const Control* option : group(array))
        SendMessageW(option->hwnd, BM_SETCHECK,
                     splitName(option->design->name).second == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Win32BuilderWindow::value(std::string_view checkBox) const {
    HWND hwnd = control(checkBox);
    return hwnd != nullptr && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void Win32BuilderWindow::minimize() { ShowWindow(m_hwnd, SW_MINIMIZE); }

void Win32BuilderWindow::close() {
    if (m_hwnd != nullptr && !m_destroyed) DestroyWindow(m_hwnd);
}

platform::WindowHandle Win32BuilderWindow::handle() const { return platform::WindowHandle(m_hwnd); }

}  // namespace ui::win32
