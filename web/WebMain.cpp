// The page's program: the setting, the services, the view and the presenter,
// and the events the page's script reports, turned into the window's
// handlers. Every event may show a box; the script calls these functions so
// that the C++ can wait for the answer (page.js, AlertsmithPage.dispatch).

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "WebBridge.h"
#include "WebInputView.h"
#include "WebState.h"
#include "WebServices.h"
#include "WebView.h"
#include "codegen/InputboxSetting.h"
#include "codegen/MsgboxSetting.h"
#include "codegen/MsgboxStyle.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/ErrorReport.h"
#include "presenter/FormDesign.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/InputFormDesign.h"
#include "presenter/WindowOpener.h"
#include "presenter/ShellCommands.h"
#include "presenter/WindowEvents.h"

namespace {

struct Program;

// The InputBox Builder, made when Extras first opens it and kept while it is
// minimised, until it is unloaded.
struct InputWindow {
    InputWindow(Program& p, web::InputWindowHost& host);

    web::WebInputView view;
    presenter::InputBuilderPresenter presenter;
};

// The page's windows: it shows one at a time, the builder window first; the
// InputBox Builder stands in its place once Extras opens it, and goes down
// (its title bar's minimise, Esc) to give the builder window back.
class PageWindows : public presenter::WindowOpener, public web::InputWindowHost {
public:
    void openInputBoxBuilder() override;
    void exitProgram() override;
    void showMessageBoxCall(const codegen::CallReading& read) override;
    void showInputBoxCall(const codegen::InputCallReading& read) override;
    void minimizeInputWindow() override { showFirst(); }
    void unloadInputWindow() override;

    // The window the page shows now takes the event: `handle` is called with
    // that window's events.
    template <typename Handle>
    void route(Handle&& handle);
    // The InputBox Builder went down by its title bar's button.
    void minimized();
    void setKeyConvention(presenter::KeyConvention convention);
    // The builder window shown, the InputBox Builder minimised.
    void showFirst();

private:
    // An unload asked for while its own event ran happens after it.
    void unloadWhenDone();

    std::unique_ptr<InputWindow> m_input;
    bool m_inputShown = false;
    bool m_inputMinimized = false;
    bool m_unload = false;
    presenter::KeyConvention m_convention = presenter::KeyConvention::Standard;
};

struct Program {
    codegen::MsgboxSetting setting;
    web::WebServices services;
    platform::Services all = services.services();
    web::WebView view;
    presenter::BuilderPresenter presenter{setting, all, view};
    presenter::ShellCommands shell{all};
    PageWindows windows;
};

std::unique_ptr<Program> program;

InputWindow::InputWindow(Program& p, web::InputWindowHost& host)
    : view(host), presenter(p.all, p.services.inputBox, view) {}

// What a link leaves aside is a warning, answered with OK.
constexpr codegen::StyleValue kLinkNoticeStyle = codegen::style::vbOKOnly + codegen::style::vbExclamation;

// Runs a handler; a failure it leaves is reported and the page goes on, as
// the desktop windows do.
template <typename Handler>
void reporting(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        presenter::ShowErrorReport(program->services.messageBox,
                                   presenter::DescribeFailure(std::current_exception()));
    }
}

// clang-format off
// Shows the window named `window` in place of the other, the focus on
// `focus` ("" for the control that had it when it went).
EM_JS(void, js_showWindow, (const char* window, const char* focus), {
    AlertsmithPage.showWindow(UTF8ToString(window), UTF8ToString(focus));
});
// clang-format on

void PageWindows::openInputBoxBuilder() {
    const bool made = m_input == nullptr;
    if (made) {
        m_input = std::make_unique<InputWindow>(*program, *this);
        m_input->presenter.setShellActions(&program->shell);
        m_input->presenter.setWindowOpener(this);
        m_input->presenter.events().setKeyConvention(m_convention);
    }
    if (m_inputShown) return;
    m_inputShown = true;
    // Opened, the window's first stop has the focus; brought back, the
    // control that had it.
    std::string focus;
    if (made) {
        auto& events = m_input->presenter.events();
        if (const auto first = events.tabStop(presenter::design::kInputTabOrder.back()))
            focus = std::string(presenter::name(*first));
    }
    js_showWindow(std::string(presenter::design::kInputWindowName).c_str(), focus.c_str());
    if (m_inputMinimized) {
        m_inputMinimized = false;
        m_input->presenter.events().windowStateChanged(false);
    }
}

void PageWindows::exitProgram() { program->view.close(); }

void PageWindows::showMessageBoxCall(const codegen::CallReading& read) {
    showFirst();
    program->presenter.ShowCall(read);
}

void PageWindows::showInputBoxCall(const codegen::InputCallReading& read) {
    openInputBoxBuilder();
    m_input->presenter.ShowCall(read);
}

void PageWindows::showFirst() {
    if (!m_inputShown) return;
    m_inputShown = false;
    m_inputMinimized = true;
    js_showWindow(std::string(presenter::design::kWindowName).c_str(), "");
}

void PageWindows::unloadInputWindow() {
    showFirst();
    m_unload = true;
}

void PageWindows::unloadWhenDone() {
    if (!m_unload) return;
    m_unload = false;
    m_inputMinimized = false;
    m_input.reset();
}

template <typename Handle>
void PageWindows::route(Handle&& handle) {
    reporting([&] {
        if (m_inputShown && m_input)
            handle(m_input->presenter.events());
        else
            handle(program->presenter.events());
    });
    unloadWhenDone();
}

void PageWindows::minimized() {
    if (!m_inputShown || !m_input) return;
    showFirst();
    reporting([&] { m_input->presenter.events().windowStateChanged(true); });
    unloadWhenDone();
}

void PageWindows::setKeyConvention(presenter::KeyConvention convention) {
    m_convention = convention;
    program->presenter.events().setKeyConvention(convention);
    if (m_input) m_input->presenter.events().setKeyConvention(convention);
}

// A control of a window by its design name.
template <class Form>
std::optional<typename Form::Control> controlOf(const presenter::FormEvents<Form>&,
                                                const char* name) {
    for (std::size_t i = 0; i < Form::kControls.size(); ++i)
        if (Form::kControls[i].name == name) return static_cast<typename Form::Control>(i);
    return std::nullopt;
}

// A menu entry of a window by its design name.
template <class Form>
std::optional<typename Form::Menu> menuOf(const presenter::FormEvents<Form>&, const char* name) {
    for (std::size_t i = 0; i < Form::kMenu.size(); ++i)
        if (Form::kMenu[i].name == name) return static_cast<typename Form::Menu>(i);
    return std::nullopt;
}

// The first place of a window's tab order.
template <class Form>
typename Form::Control firstInOrder(const presenter::FormEvents<Form>&) {
    return Form::kTabOrder.front();
}

// The page names the causes by the enum's values (AlertsmithCodes.Cause).
presenter::FocusCause causeOf(int cause) {
    if (cause < 0 || cause > static_cast<int>(presenter::FocusCause::Window))
        return presenter::FocusCause::User;
    return static_cast<presenter::FocusCause>(cause);
}

// A text for the page, ended by a NUL, in the module's memory: the page
// reads it and frees it.
char16_t* pageCopy(const std::u16string& text) {
    auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    std::char_traits<char16_t>::copy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// What the page reports, raw, as every view reports it; the presenter's
// events() decide what each runs.
extern "C" {

EMSCRIPTEN_KEEPALIVE void as_start() {
    program = std::make_unique<Program>();
    reporting([] {
        codegen::InitMsgboxSetting(program->setting);
        program->presenter.setShellActions(&program->shell);
        program->presenter.setWindowOpener(&program->windows);
        program->shell.Load();
        program->presenter.ChangePasteSetting();
        program->presenter.describeDefaultButton();
    });
}

// The page runs on a Mac (1): Option types, Ctrl+Option+letter is an access key.
EMSCRIPTEN_KEEPALIVE void as_useMacKeys(int mac) {
    program->windows.setKeyConvention(mac != 0 ? presenter::KeyConvention::Mac
                                               : presenter::KeyConvention::Standard);
}

// The control Tab (or with `backwards` Shift+Tab) moves the focus to from
// `control` in the window shown, as its design's tab order has it, or from
// outside the controls ("") the first (the last) stop; "" for none.
EMSCRIPTEN_KEEPALIVE const char* as_tabStop(const char* control, int backwards) {
    static std::string next;
    next.clear();
    program->windows.route([&](auto& events) {
        // Before the first place of the order, so that Tab reaches the first stop.
        const auto from = controlOf(events, control).value_or(firstInOrder(events));
        if (const auto to = events.tabStop(from, backwards != 0))
            next = std::string(presenter::name(*to));
    });
    return next.c_str();
}

// The text of a menu shortcut as the page's system names it ("Ctrl+A", "⌃A").
EMSCRIPTEN_KEEPALIVE char16_t* as_shortcutText(int modifiers, int key) {
    return pageCopy(presenter::shortcutText({modifiers, key},
                                            program->presenter.events().keyConvention()));
}

// What the page saw in the window it shows: each reaches that window's
// events, its controls and entries named by their design names.

// A control took the focus, for a reason of presenter::FocusCause.
EMSCRIPTEN_KEEPALIVE void as_focusArrived(const char* control, int cause) {
    program->windows.route([&](auto& events) {
        if (const auto id = controlOf(events, control)) events.focusArrived(*id, causeOf(cause));
    });
}

// A control lost the focus, to `to` ("" when the page does not say).
EMSCRIPTEN_KEEPALIVE void as_focusLeft(const char* control, const char* to, int cause) {
    program->windows.route([&](auto& events) {
        if (const auto id = controlOf(events, control))
            events.focusLeft(*id, controlOf(events, to), causeOf(cause));
    });
}

// A key went down, before its control sees it; 1 when it goes no further.
EMSCRIPTEN_KEEPALIVE int as_keyDown(const char* focused, int key, int modifiers) {
    int swallowed = 0;
    program->windows.route([&](auto& events) {
        swallowed = events.keyDown(controlOf(events, focused), key, modifiers) ? 1 : 0;
    });
    return swallowed;
}

// A character typed into a control, with whatever modifiers made it: the
// character to insert, 0 for none.
EMSCRIPTEN_KEEPALIVE int as_typed(const char* field, int character, int modifiers) {
    int result = character;
    program->windows.route([&](auto& events) {
        if (const auto id = controlOf(events, field))
            result = events.typed(*id, static_cast<char16_t>(character), modifiers);
    });
    return result;
}

// A command button pressed, an option selected, a check box changed.
EMSCRIPTEN_KEEPALIVE void as_clicked(const char* control) {
    program->windows.route([&](auto& events) {
        if (const auto id = controlOf(events, control)) events.clicked(*id);
    });
}

// A menu entry chosen.
EMSCRIPTEN_KEEPALIVE void as_menu(const char* entry) {
    program->windows.route([&](auto& events) {
        if (const auto id = menuOf(events, entry)) events.menuChosen(*id);
    });
}

// The window shown went down by its title bar's minimise button.
EMSCRIPTEN_KEEPALIVE void as_minimize() { program->windows.minimized(); }

// The box being built, as the page's address keeps it.
EMSCRIPTEN_KEEPALIVE char16_t* as_fragment() {
    std::u16string text;
    reporting([&] {
        text = web::EncodeFragment(
            web::CurrentState(program->setting, program->presenter, program->view));
    });
    return pageCopy(text);
}

// Opens the box an address names, and says what of it the window leaves
// aside; a text that cannot be read leaves the window as it was.
EMSCRIPTEN_KEEPALIVE void as_openFragment(char16_t* fragment) {
    const std::u16string text = web::TakeText(fragment);
    reporting([&] {
        web::LinkLeftovers leftovers;
        const std::optional<web::PageState> state = web::DecodeFragment(text, &leftovers);
        // A link names a message box: the builder window shows it.
        if (state) {
            program->windows.showFirst();
            web::ApplyState(*state, program->setting, program->presenter);
        }
        const std::u16string notice = web::LinkNotice(state, leftovers);
        if (!notice.empty()) program->all.messageBox.show(notice, kLinkNoticeStyle);
    });
}

// Shows the input box of `prompt`, `title`, `defaultText`, at `x`, `y`
// twips (negative: VB's own place), with `helpFile` at `context`; the answer
// as JSON: the text given, or null when the box was cancelled.
EMSCRIPTEN_KEEPALIVE char16_t* as_showInputBox(char16_t* prompt, char16_t* title,
                                               char16_t* defaultText, int x, int y,
                                               char16_t* helpFile, int context) {
    codegen::InputboxSetting setting;
    setting.InputPrompt = web::TakeText(prompt);
    setting.InputTitle = web::TakeText(title);
    setting.InputDefault = web::TakeText(defaultText);
    if (x >= 0) setting.InputX = x;
    if (y >= 0) setting.InputY = y;
    setting.InputHelpFile = web::TakeText(helpFile);
    if (context >= 0) setting.InputHelpContext = context;
    std::u16string json = u"null";
    reporting([&] {
        if (const std::optional<std::u16string> answer =
                program->services.inputBox.show(setting, {}))
            json = web::JsonText(*answer);
    });
    return pageCopy(json);
}

}  // extern "C"
