#include "Win32MessageBoxService.h"

#include <commctrl.h>

#include "Win32Text.h"

namespace platform {
namespace {

// The box that is open and offers help. Boxes nest (the help viewer may
// report a problem in a box of its own over the one that asked for help), so
// each call keeps the one it covers and puts it back when it returns.
struct OpenBox {
    HelpViewer* help = nullptr;
    std::u16string helpFile;
};
thread_local OpenBox* t_openBox = nullptr;

class OpenBoxScope {
public:
    explicit OpenBoxScope(OpenBox& box) : m_covered(t_openBox) { t_openBox = &box; }
    ~OpenBoxScope() { t_openBox = m_covered; }
    OpenBoxScope(const OpenBoxScope&) = delete;
    OpenBoxScope& operator=(const OpenBoxScope&) = delete;

private:
    OpenBox* m_covered;
};

// The windows shown for the box: a thread's hidden helpers (its input
// method's window, say) may name the box as their owner too, and stay.
BOOL CALLBACK closeIfOwnedBy(HWND window, LPARAM owner) {
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && IsWindowVisible(window))
        DestroyWindow(window);
    return TRUE;
}

// A box that opened help takes its help windows with it, and closes them
// before it is hidden, not after: hidden first, it would leave a help window
// standing as the newest on the desktop, which a window manager gives the
// keyboard to as the box goes, only for it to close a moment later and leave
// the keyboard with no window at all instead of with the window under the box.
LRESULT CALLBACK closesItsHelpFirst(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR) {
    if (message == WM_WINDOWPOSCHANGING &&
        (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0)
        EnumThreadWindows(GetCurrentThreadId(), &closeIfOwnedBy, reinterpret_cast<LPARAM>(box));
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &closesItsHelpFirst, id);
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

Win32MessageBoxService::Win32MessageBoxService(HelpViewer& help, ShowFunction showBox)
    : m_help(help), m_showBox(std::move(showBox)) {
    if (!m_showBox) m_showBox = [](const MSGBOXPARAMSW& params) { return MessageBoxIndirectW(&params); };
}

int Win32MessageBoxService::show(const std::u16string& prompt, codegen::StyleValue style,
                                 const std::optional<std::u16string>& title,
                                 const std::u16string& helpFile, std::int32_t helpContext) {
    const std::wstring text = win32::toWide(prompt);
    const std::wstring caption = win32::toWide(title ? *title : kApplicationTitle);
    OpenBox box{&m_help, helpFile};

    MSGBOXPARAMSW params{};
    params.cbSize = sizeof(params);
    params.hwndOwner = m_owner;
    params.hInstance = GetModuleHandleW(nullptr);
    params.lpszText = text.c_str();
    params.lpszCaption = caption.c_str();
    params.dwStyle = static_cast<DWORD>(style);
    params.dwLanguageId = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
    // The style goes to the box exactly as the user's own program passes it:
    // a help file adds no Help button there either, and F1 asks for help.
    if (!helpFile.empty()) {
        params.dwContextHelpId = static_cast<DWORD_PTR>(static_cast<DWORD>(helpContext));
        params.lpfnMsgBoxCallback = &Win32MessageBoxService::onHelp;
    }
    const OpenBoxScope scope(box);
    return m_showBox(params);
}

void CALLBACK Win32MessageBoxService::onHelp(LPHELPINFO info) {
    if (t_openBox == nullptr || info == nullptr) return;
    // The context travels through the box as an unsigned word; it was a
    // 32-bit signed number when it went in.
    const auto context = static_cast<std::int32_t>(static_cast<DWORD>(info->dwContextId));
    const HWND asking = static_cast<HWND>(info->hItemHandle);
    t_openBox->help->showHelp(t_openBox->helpFile, HelpCommand::Context, context,
                              WindowHandle(asking));
    const HWND box = IsWindow(asking) ? GetAncestor(asking, GA_ROOT) : nullptr;
    if (box != nullptr) SetWindowSubclass(box, &closesItsHelpFirst, 1, 0);
}

}  // namespace platform
