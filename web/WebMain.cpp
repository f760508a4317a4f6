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
#include "WebState.h"
#include "WebServices.h"
#include "WebView.h"
#include "codegen/InputboxSetting.h"
#include "codegen/MsgboxSetting.h"
#include "codegen/MsgboxStyle.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/ErrorReport.h"
#include "presenter/FormDesign.h"
#include "presenter/ShellCommands.h"
#include "presenter/WindowEvents.h"

namespace {

struct Program {
    codegen::MsgboxSetting setting;
    web::WebServices services;
    platform::Services all = services.services();
    web::WebView view;
    presenter::BuilderPresenter presenter{setting, all, view};
    presenter::ShellCommands shell{all};
};

std::unique_ptr<Program> program;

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

std::optional<presenter::ControlId> controlOf(const char* name) {
    return presenter::controlNamed(name);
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
        program->shell.Load();
        program->presenter.ChangePasteSetting();
        program->presenter.describeDefaultButton();
    });
}

// The page runs on a Mac (1): Option types, Ctrl+Option+letter is an access key.
EMSCRIPTEN_KEEPALIVE void as_useMacKeys(int mac) {
    program->presenter.events().setKeyConvention(mac != 0 ? presenter::KeyConvention::Mac
                                                          : presenter::KeyConvention::Standard);
}

// The control Tab (or with `backwards` Shift+Tab) moves the focus to from
// `control`, as the design's tab order has it, or from outside the controls
// ("") the first (the last) stop; "" for none.
EMSCRIPTEN_KEEPALIVE const char* as_tabStop(const char* control, int backwards) {
    static std::string next;
    next.clear();
    // Before the first place of the order, so that Tab reaches the first stop.
    const presenter::ControlId from =
        controlOf(control).value_or(presenter::design::kTabOrder.front());
    if (const std::optional<presenter::ControlId> to =
            program->presenter.events().tabStop(from, backwards != 0))
        next = std::string(presenter::name(*to));
    return next.c_str();
}

// The text of a menu shortcut as the page's system names it ("Ctrl+A", "⌃A").
EMSCRIPTEN_KEEPALIVE char16_t* as_shortcutText(int modifiers, int key) {
    return pageCopy(presenter::shortcutText({modifiers, key},
                                            program->presenter.events().keyConvention()));
}

// A control took the focus, for a reason of presenter::FocusCause.
EMSCRIPTEN_KEEPALIVE void as_focusArrived(const char* control, int cause) {
    const std::optional<presenter::ControlId> id = controlOf(control);
    if (!id) return;
    reporting([&] { program->presenter.events().focusArrived(*id, causeOf(cause)); });
}

// A control lost the focus, to `to` ("" when the page does not say).
EMSCRIPTEN_KEEPALIVE void as_focusLeft(const char* control, const char* to, int cause) {
    const std::optional<presenter::ControlId> id = controlOf(control);
    if (!id) return;
    reporting([&] { program->presenter.events().focusLeft(*id, controlOf(to), causeOf(cause)); });
}

// A key went down, before its control sees it; 1 when it goes no further.
EMSCRIPTEN_KEEPALIVE int as_keyDown(const char* focused, int key, int modifiers) {
    int swallowed = 0;
    reporting([&] {
        swallowed = program->presenter.events().keyDown(controlOf(focused), key, modifiers) ? 1 : 0;
    });
    return swallowed;
}

// A character typed into a control, with whatever modifiers made it: the
// character to insert, 0 for none.
EMSCRIPTEN_KEEPALIVE int as_typed(const char* field, int character, int modifiers) {
    const std::optional<presenter::ControlId> id = controlOf(field);
    if (!id) return character;
    int result = character;
    reporting([&] {
        result = program->presenter.events().typed(*id, static_cast<char16_t>(character), modifiers);
    });
    return result;
}

// A command button pressed, an option selected, a check box changed.
EMSCRIPTEN_KEEPALIVE void as_clicked(const char* control) {
    const std::optional<presenter::ControlId> id = controlOf(control);
    if (!id) return;
    reporting([&] { program->presenter.events().clicked(*id); });
}

// A menu entry chosen.
EMSCRIPTEN_KEEPALIVE void as_menu(const char* entry) {
    const std::optional<presenter::MenuId> id = presenter::menuNamed(entry);
    if (!id) return;
    reporting([&] { program->presenter.events().menuChosen(*id); });
}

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
        if (state) web::ApplyState(*state, program->setting, program->presenter);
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
