// Building a window: its window class, the menu bar with the shortcuts'
// names, the controls in their tab order, and their placement and fonts at
// the window's DPI. Kept apart from the message handling in
// Win32FormWindow.cpp, which reads better without the geometry around it.
#include "Win32FormWindow.h"

#include <commctrl.h>
#include <initguid.h>  // the accessibility GUIDs below defined here, no import library
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "presenter/KeyRules.h"

namespace ui::win32 {
namespace {

namespace design = presenter::design;

constexpr int kFirstControlId = 1000;
// The window's style: a fixed single border, a caption with the system menu
// and the minimise button, no maximise button.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
// The design's dialog font: 8 points, and the browse button's own.
constexpr int kDialogFontPoints = 8;
constexpr int kBrowseFontHundredthPoints = 825;

std::wstring wide(std::string_view text) { return {text.begin(), text.end()}; }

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

// The system's accessibility annotations (IAccPropServices), for `annotate`
// to set on a control; where a system has none, the control keeps what
// Windows gives it. COM is loaded only here, when the window is built, so
// that the command line, which builds no window, starts without it.
void annotate(const std::function<void(IAccPropServices&)>& set) {
    using Initialize = HRESULT(WINAPI*)(LPVOID, DWORD);
    using CreateInstance = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    static const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    if (ole32 == nullptr) return;
    static const auto initialize = reinterpret_cast<Initialize>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoInitializeEx")));
    static const auto createInstance = reinterpret_cast<CreateInstance>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoCreateInstance")));
    if (initialize == nullptr || createInstance == nullptr) return;
    // The window's thread is a single-threaded apartment, as the file dialog
    // wants it too; it stays one for the window's life, which the
    // annotations live in.
    initialize(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* services = nullptr;
    if (SUCCEEDED(createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&services))) &&
        services != nullptr) {
        set(*services);
        services->Release();
    }
}

// Names `hwnd` for screen readers (NVDA, Narrator) where neither its own text
// nor the label before it says what it is: the browse button's "..." and the
// pictures.
void nameForScreenReaders(HWND hwnd, std::string_view name) {
    const std::wstring text = wide(name);
    annotate([&](IAccPropServices& services) {
        services.SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_NAME, text.c_str());
    });
}

// UI Automation's LiveSetting property, which the system headers of this
// build do not name: {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPoliteLiveSetting = 1;

// Makes `hwnd` a polite live region: a screen reader (Narrator, NVDA) reads
// its text whenever the window says it changed (EVENT_OBJECT_LIVEREGIONCHANGED).
void makeLiveRegion(HWND hwnd) {
    annotate([&](IAccPropServices& services) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPoliteLiveSetting;
        services.SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             kLiveSettingProperty, polite);
    });
}

}  // namespace

void Win32FormWindow::describeAt(int row, const std::u16string& text) {
    HWND hwnd = controlAt(row);
    if (hwnd == nullptr) return;
    const std::wstring words(text.begin(), text.end());
    annotate([&](IAccPropServices& services) {
        services.SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_DESCRIPTION, words.c_str());
    });
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

bool Win32FormWindow::create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Win32FormWindow::windowProc;
    windowClass.hInstance = m_instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = m_tables.windowClass;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(m_instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                   GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(m_instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    RegisterClassExW(&windowClass);

    createMenu();
    const std::wstring caption = wide(m_tables.caption);
    m_hwnd = CreateWindowExW(kWindowExStyle, m_tables.windowClass, caption.c_str(), kWindowStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, m_menu, m_instance,
                             this);
    if (m_hwnd == nullptr) return false;
    createControls();
    // What the window tells a screen reader (a copy made or refused): a
    // static of no size, outside the tab order, read as it changes.
    m_announcer = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                  0, 0, 0, 0, m_hwnd, nullptr, m_instance, nullptr);
    if (m_announcer != nullptr) makeLiveRegion(m_announcer);
    layout(dpiOf(m_hwnd));
    // The first field of the tab order has the focus when the window first
    // shows.
    for (const int row : m_tables.tabOrder) {
        const design::Kind kind = m_tables.controls[static_cast<std::size_t>(row)].kind;
        if (kind == design::Kind::TextBox || kind == design::Kind::MultiLineTextBox) {
            m_active = controlAt(row);
            break;
        }
    }
    return true;
}

void Win32FormWindow::createMenu() {
    m_menu = CreateMenu();
    HMENU dropDown = nullptr;
    HMENU subMenu = nullptr;
    for (std::size_t i = 0; i < m_tables.menu.size(); ++i) {
        const design::MenuItem& item = m_tables.menu[i];
        const auto id = static_cast<UINT>(kFirstMenuId + static_cast<int>(i));
        std::wstring caption = wide(item.caption);
        // The shortcut as the menu names it; the presenter runs it.
        if (!item.shortcut.empty()) {
            const std::u16string text =
                presenter::shortcutText(item.shortcut, presenter::KeyConvention::Standard);
            caption += L"\t" + std::wstring(text.begin(), text.end());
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
}

void Win32FormWindow::createControls() {
    // Created in the design's tab order, which is the order the dialog
    // manager moves the focus in; the controls without a place in it (the
    // images) last, since they take no focus and would otherwise split the
    // icon options into groups of one.
    std::vector<const design::Control*> order;
    for (const int row : m_tables.tabOrder) order.push_back(&m_tables.controls[static_cast<std::size_t>(row)]);
    for (const design::Control& c : m_tables.controls)
        if (c.tab == design::kNoTab) order.push_back(&c);

    m_controls.reserve(order.size());
    std::string_view previousFrame;
    bool previousWasOption = false;
    for (const design::Control* c : order) {
        const int id = kFirstControlId + static_cast<int>(c - m_tables.controls.data());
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
        if (const std::string_view name = design::accessibleName(*c); !name.empty())
            nameForScreenReaders(hwnd, name);
        m_controls.push_back({c, hwnd, id});
        previousFrame = c->container;
        previousWasOption = c->kind == design::Kind::Option;
    }
    for (const Control& c : m_controls)
        SetWindowSubclass(c.hwnd, &Win32FormWindow::controlProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void Win32FormWindow::layout(UINT dpi) {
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

    RECT frame{0, 0, x(m_tables.clientWidth), y(m_tables.clientHeight)};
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
    const int missing = y(m_tables.clientHeight) - (client.bottom - client.top);
    if (missing != 0)
        SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + missing,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

platform::Size Win32FormWindow::outerSize() const {
    RECT frame{};
    GetWindowRect(m_hwnd, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void Win32FormWindow::moveTo(int left, int top) {
    SetWindowPos(m_hwnd, nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

}  // namespace ui::win32
