#include "Win32InputBoxService.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Win32Keys.h"
#include "Win32Text.h"
#include "presenter/InputBoxModel.h"

namespace platform {
namespace {

using presenter::InputBoxAction;
using presenter::InputBoxModel;
using win32::fromWide;
using win32::toWide;

// The dialog's frame: a caption with the close button, no sizing, no
// minimise or maximise button, as VB's runtime makes it.
constexpr DWORD kDialogStyle = DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr WORD kDialogFontPoints = 8;
// Control ids: the field, then the buttons in the model's order. Neither is
// IDOK nor IDCANCEL, which the dialog manager would answer on its own.
constexpr int kFieldId = 100;
constexpr int kFirstButtonId = 200;

// An empty dialog in the system's dialog font (DS_SHELLFONT with "MS Shell
// Dlg"), in the words of an in-memory dialog template: its controls are made
// once the font is known, where the model's layout puts them.
std::vector<WORD> dialogTemplate() {
    std::vector<WORD> words;
    const auto push32 = [&](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    const auto pushText = [&](const wchar_t* text) {
        for (; *text != L'\0'; ++text) words.push_back(static_cast<WORD>(*text));
        words.push_back(0);
    };
    push32(kDialogStyle);
    push32(kDialogExStyle);
    words.push_back(0);  // no controls in the template
    words.push_back(0);  // x, y, cx, cy: the layout decides
    words.push_back(0);
    words.push_back(0);
    words.push_back(0);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    pushText(L"");       // the title, set with the layout
    words.push_back(kDialogFontPoints);
    pushText(L"MS Shell Dlg");
    return words;
}

// Widths of text in the dialog's font.
class FontMeasure : public presenter::TextMeasure {
public:
    explicit FontMeasure(HFONT font) : m_dc(CreateCompatibleDC(nullptr)) {
        m_previous = SelectObject(m_dc, font);
    }
    ~FontMeasure() override {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
    }
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    [[nodiscard]] int width(std::u16string_view text) const override {
        const std::wstring wide = toWide(text);
        SIZE size{};
        GetTextExtentPoint32W(m_dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }
    [[nodiscard]] int lineHeight() const {
        TEXTMETRICW metrics{};
        GetTextMetricsW(m_dc, &metrics);
        return metrics.tmHeight;
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

// One box on the screen, from its opening to its answer.
class InputBoxDialog {
public:
    InputBoxDialog(const InputBoxModel& model, HelpViewer& help, HWND parent)
        : m_model(model), m_help(help), m_parent(parent) {}
    InputBoxDialog(const InputBoxDialog&) = delete;
    InputBoxDialog& operator=(const InputBoxDialog&) = delete;

    std::optional<std::u16string> run();

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void build();
    // Key preview: true when the model took the key.
    bool previewKey(const MSG& message);
    void act(const InputBoxAction& action);
    [[nodiscard]] HWND controlOf(int index) const;
    [[nodiscard]] int focused() const;

    const InputBoxModel& m_model;
    HelpViewer& m_help;
    HWND m_parent;
    HWND m_dialog = nullptr;
    HWND m_field = nullptr;
    std::vector<HWND> m_buttons;
    bool m_done = false;
    std::optional<std::u16string> m_answer;
};

std::optional<std::u16string> InputBoxDialog::run() {
    const std::vector<WORD> words = dialogTemplate();
    m_dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                          reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), m_parent,
                                          &InputBoxDialog::dialogProc, reinterpret_cast<LPARAM>(this));
    if (m_dialog == nullptr) return std::nullopt;

    // Modal over its parent: the parent takes no input until the box is
    // answered, and is enabled again before the box goes, so that it is the
    // window Windows activates next.
    const bool disabledParent = m_parent != nullptr && EnableWindow(m_parent, FALSE) == FALSE;
    ShowWindow(m_dialog, SW_SHOW);
    SetForegroundWindow(m_dialog);
    SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(controlOf(m_model.initialFocus())), TRUE);

    MSG message{};
    std::optional<WPARAM> quit;
    while (!m_done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is asked to end: the box gives nothing, and the
            // request goes on to the loop that waits for it.
            if (got == 0) quit = message.wParam;
            break;
        }
        const bool ours = message.hwnd == m_dialog || IsChild(m_dialog, message.hwnd);
        if (ours && previewKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (disabledParent) EnableWindow(m_parent, TRUE);
    // Its help windows, owned by the box, go with it.
    DestroyWindow(m_dialog);
    if (quit) PostQuitMessage(static_cast<int>(*quit));
    return m_done ? m_answer : std::nullopt;
}

bool InputBoxDialog::previewKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    presenter::BoxKey key;
    key.key = static_cast<int>(message.wParam);
    key.modifiers = win32::HeldModifiers();
    key.repeat = (message.lParam & (1L << 30)) != 0;
    const InputBoxAction action = m_model.answerKey(key, focused());
    if (action.kind == InputBoxAction::PassOn) return false;
    // A system key the box does nothing with is the system's: Alt+F4 closes
    // the box as its close button does, Alt+Space opens its window menu.
    if (action.kind == InputBoxAction::Nothing && message.message == WM_SYSKEYDOWN) return false;
    act(action);
    return true;
}

void InputBoxDialog::act(const InputBoxAction& action) {
    switch (action.kind) {
        case InputBoxAction::Nothing:
        case InputBoxAction::PassOn:
            break;
        case InputBoxAction::Accept: {
            const int length = GetWindowTextLengthW(m_field);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            const int got = GetWindowTextW(m_field, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
            m_answer = fromWide(text);
            m_done = true;
            break;
        }
        case InputBoxAction::Cancel:
            m_answer.reset();
            m_done = true;
            break;
        case InputBoxAction::Help:
            m_help.showHelp(m_model.helpFile(), HelpCommand::Context, m_model.helpContext(),
                            WindowHandle(m_dialog));
            break;
        case InputBoxAction::Focus:
            // As the dialog manager moves it: into the field with its text
            // selected, onto a button that then shows as the default.
            if (HWND control = controlOf(action.focus))
                SendMessageW(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
            break;
    }
}

HWND InputBoxDialog::controlOf(int index) const {
    if (index == InputBoxModel::kField) return m_field;
    if (index >= 0 && static_cast<std::size_t>(index) < m_buttons.size())
        return m_buttons[static_cast<std::size_t>(index)];
    return nullptr;
}

int InputBoxDialog::focused() const {
    const HWND focus = GetFocus();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i] == focus) return static_cast<int>(i);
    return InputBoxModel::kField;
}

INT_PTR CALLBACK InputBoxDialog::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* box = reinterpret_cast<InputBoxDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        box->m_dialog = dialog;
        box->build();
        // The focus is set once the box shows.
        return FALSE;
    }
    auto* box = reinterpret_cast<InputBoxDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return box != nullptr ? box->onMessage(message, wParam, lParam) : FALSE;
}

INT_PTR InputBoxDialog::onMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButtonId &&
                id < kFirstButtonId + static_cast<int>(m_buttons.size()))
                act(m_model.answerClick(id - kFirstButtonId));
            return TRUE;
        }
        case WM_CLOSE:
            act(m_model.answerClose());
            return TRUE;
        case WM_HELP:
            // F1 is the key preview's, as every other key.
            return TRUE;
        default:
            return FALSE;
    }
}

void InputBoxDialog::build() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(m_dialog, WM_GETFONT, 0, 0));
    const FontMeasure measure(font);

    presenter::InputBoxRoom room;
    room.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    room.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT work{0, 0, room.screenWidth, room.screenHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    room.workArea = {work.left, work.top, work.right - work.left, work.bottom - work.top};
    HDC screen = GetDC(nullptr);
    room.pixelsPerTwipX = GetDeviceCaps(screen, LOGPIXELSX) / 1440.0;
    room.pixelsPerTwipY = GetDeviceCaps(screen, LOGPIXELSY) / 1440.0;
    ReleaseDC(nullptr, screen);
    // The dialog's own base units: the pixels of 4 and 8 dialog units.
    RECT units{0, 0, 4, 8};
    MapDialogRect(m_dialog, &units);
    room.baseUnitX = units.right;
    room.baseUnitY = units.bottom;
    room.lineHeight = measure.lineHeight();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
    room.frameWidth = -frame.left;
    room.titleHeight = -frame.top - room.frameWidth;

    const presenter::InputBoxLayout layout = m_model.layout(measure, room);
    SetWindowTextW(m_dialog, toWide(m_model.title()).c_str());
    const auto place = [&](const wchar_t* windowClass, const std::wstring& text, DWORD style,
                           DWORD exStyle, const presenter::PixelRect& rect, int id) {
        HWND control = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                       rect.left, rect.top, rect.width, rect.height, m_dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return control;
    };

    // Made in the order of the keyboard's way through the box, the prompt
    // first: a screen reader names the field after the text before it.
    std::wstring prompt;
    for (const std::u16string& line : layout.promptLines) {
        if (!prompt.empty()) prompt += L"\r\n";
        prompt += toWide(line);
    }
    place(L"STATIC", prompt, SS_LEFT | SS_NOPREFIX, 0, layout.prompt, -1);
    m_field = place(L"EDIT", toWide(m_model.defaultText()), WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL,
                    WS_EX_CLIENTEDGE, layout.field, kFieldId);
    const std::vector<presenter::BoxButton>& buttons = m_model.buttons();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        presenter::PixelRect rect = layout.ok;
        if (i == InputBoxModel::kCancel) rect = layout.cancel;
        if (i == InputBoxModel::kHelp) {
            if (!layout.help) break;
            rect = *layout.help;
        }
        const DWORD style = WS_TABSTOP | (i == InputBoxModel::kOk ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        m_buttons.push_back(place(L"BUTTON", toWide(buttons[static_cast<std::size_t>(i)].caption),
                                  style, 0, rect, kFirstButtonId + i));
    }
    SetWindowPos(m_dialog, nullptr, layout.window.left, layout.window.top, layout.window.width,
                 layout.window.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Win32InputBoxService::Win32InputBoxService(HelpViewer& help) : m_help(help) {}

std::optional<std::u16string> Win32InputBoxService::show(const codegen::InputboxSetting& setting,
                                                         WindowHandle parent) {
    const InputBoxModel model(setting);
    InputBoxDialog dialog(model, m_help, static_cast<HWND>(parent.native()));
    return dialog.run();
}

}  // namespace platform
