#include "Win32MessageBoxService.h"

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
    t_openBox->help->showHelp(t_openBox->helpFile, HelpCommand::Context, context,
                              WindowHandle(info->hItemHandle));
}

}  // namespace platform
