// The page's program: the setting, the services, the view and the presenter,
// and the events the page's script reports, turned into the window's
// handlers. Every event may show a box; the script calls these functions so
// that the C++ can wait for the answer (page.js, AlertsmithPage.dispatch).

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "WebBridge.h"
#include "WebState.h"
#include "WebServices.h"
#include "WebView.h"
#include "codegen/MsgboxSetting.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/ErrorReport.h"
#include "presenter/ShellCommands.h"

namespace {

struct Program {
    codegen::MsgboxSetting setting;
    web::WebServices services;
    platform::Services all = services.services();
    web::WebView view;
    presenter::BuilderPresenter presenter{setting, all, view};
    presenter::ShellCommands shell{all};
    // The field that has the focus as the window's handlers saw it arrive;
    // empty while the focus is elsewhere or the presenter moved it.
    std::string focusOwner;
};

std::unique_ptr<Program> program;

// The index of a "txtSetting(n)" name, or -1.
int fieldIndex(std::string_view name) {
    for (int i = 0; i < 4; ++i)
        if (presenter::txtSetting(i) == name) return i;
    return -1;
}

// "optIcon(3)" gives "optIcon" and 3; a name without an index gives -1.
int indexOf(std::string_view name, std::string_view array) {
    if (name.size() < array.size() + 3 || name.substr(0, array.size()) != array ||
        name[array.size()] != '(' || name.back() != ')')
        return -1;
    return std::stoi(std::string(name.substr(array.size() + 1)));
}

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

// Causes of a focus change, as the page tells them.
enum FocusCause { User = 0, Click = 1, Program_ = 2, Window = 3 };

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void as_start() {
    program = std::make_unique<Program>();
    program->view.setFocusMoved([](std::string_view) { program->focusOwner.clear(); });
    reporting([] {
        codegen::InitMsgboxSetting(program->setting);
        program->presenter.setShellActions(&program->shell);
        program->shell.Load();
        program->presenter.ChangePasteSetting();
    });
}

// A control took the focus.
EMSCRIPTEN_KEEPALIVE void as_focusArrived(const char* control, int cause) {
    const std::string name(control);
    reporting([&] {
        // The focus came back with the page's keyboard: nothing was left.
        if (cause == Window && name == program->focusOwner) return;
        const std::string previous = program->focusOwner;
        program->focusOwner = name;
        if (!previous.empty() && previous != name) {
            const int lost = fieldIndex(previous);
            if (lost >= 0) program->presenter.txtSettingLostFocus(lost);
        }
        if (program->focusOwner != name) return;  // that handler moved the focus on
        const int index = fieldIndex(name);
        if (index >= 0) program->presenter.txtSettingGotFocus(index);
    });
}

// A control lost the focus.
EMSCRIPTEN_KEEPALIVE void as_focusLeft(const char* control, int cause) {
    const std::string name(control);
    reporting([&] {
        if (cause == Window || name != program->focusOwner) return;
        program->focusOwner.clear();
        const int index = fieldIndex(name);
        if (index >= 0) program->presenter.txtSettingLostFocus(index);
    });
}

// A key went down; the window sees it before its control. 1: swallowed.
EMSCRIPTEN_KEEPALIVE int as_keyDown(const char* focused, int keyCode, int shift) {
    int swallowed = 0;
    reporting([&] {
        constexpr int kF1 = 112;
        if (keyCode == kF1) {
            program->presenter.ControlHelp(focused);
            swallowed = 1;
            return;
        }
        program->presenter.FormKeyDown(keyCode, shift);
    });
    return swallowed;
}

// A character typed into a field: the character to insert, 0 for none.
EMSCRIPTEN_KEEPALIVE int as_typed(const char* field, int character) {
    int result = character;
    reporting([&] {
        const int index = fieldIndex(field);
        if (index >= 0) result = program->presenter.txtSettingKeyPress(index, character);
    });
    return result;
}

// A command button pressed, an option selected, a check box changed.
EMSCRIPTEN_KEEPALIVE void as_clicked(const char* control) {
    const std::string name(control);
    reporting([&] {
        presenter::BuilderPresenter& p = program->presenter;
        if (const int i = indexOf(name, "optIcon"); i >= 0) return p.optIconClick(i);
        if (const int i = indexOf(name, "optButton"); i >= 0) return p.optButtonClick(i);
        if (const int i = indexOf(name, "optModalState"); i >= 0) return p.optModalStateClick(i);
        if (const int i = indexOf(name, "optPasteSettings"); i >= 0)
            return p.optPasteSettingsClick(i);
        if (const int i = indexOf(name, "cmdDefaultButton"); i >= 0)
            return p.cmdDefaultButtonClick(i);
        if (name == "chkOmitDefault") return p.chkOmitDefaultClick();
        if (name == "cmdBrowse") return p.cmdBrowseClick();
        if (name == "cmdReset") return p.cmdResetClick();
        if (name == "cmdShow") return p.cmdShowClick();
        if (name == "cmdPaste") return p.cmdPasteClick();
    });
}

// A menu entry chosen.
EMSCRIPTEN_KEEPALIVE void as_menu(const char* entry) {
    const std::string name(entry);
    reporting([&] { program->presenter.menuClick(name); });
}

// The box being built, as the page's address keeps it.
EMSCRIPTEN_KEEPALIVE char16_t* as_fragment() {
    std::u16string text;
    reporting([&] {
        text = web::EncodeFragment(
            web::CurrentState(program->setting, program->presenter, program->view));
    });
    auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    std::char_traits<char16_t>::copy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Opens the box an address names; 0 when the text cannot be read, and the
// window is left as it was.
EMSCRIPTEN_KEEPALIVE int as_openFragment(char16_t* fragment) {
    const std::u16string text = web::TakeText(fragment);
    int opened = 0;
    reporting([&] {
        const std::optional<web::PageState> state = web::DecodeFragment(text);
        if (!state) return;
        web::ApplyState(*state, program->setting, program->presenter, program->view);
        opened = 1;
    });
    return opened;
}

}  // extern "C"
