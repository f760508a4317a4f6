#pragma once

#include "codegen/CallReader.h"

namespace presenter {

// What a window asks of the front end about the program's other windows.
// Each front end (Qt, Win32, the web page) implements it over its own
// windows; a presenter without one leaves these commands doing nothing.
class WindowOpener {
public:
    WindowOpener() = default;
    WindowOpener(const WindowOpener&) = delete;
    WindowOpener& operator=(const WindowOpener&) = delete;
    virtual ~WindowOpener() = default;

    // Extras, "Input&Box Builder": the InputBox Builder window (frmInputMain)
    // shown, its own presenter over its own view; when it is open already,
    // brought forward and given the keyboard as it is, nothing of it reset.
    virtual void openInputBoxBuilder() = 0;
    // "&Exit Program!" of the InputBox Builder, once the user has confirmed:
    // every window unloaded and the program ended, as the builder window's
    // own Exit Program! ends it.
    virtual void exitProgram() = 0;
    // Read Call of the InputBox Builder found a message box call: the
    // builder window set to it as its own Read Call sets it
    // (BuilderPresenter::ShowCall), and brought forward.
    virtual void showMessageBoxCall(const codegen::CallReading& read) = 0;
    // Read Call of the builder window found an InputBox call: the InputBox
    // Builder opened (or brought forward) and set to it
    // (InputBuilderPresenter::ShowCall).
    virtual void showInputBoxCall(const codegen::InputCallReading& read) = 0;
};

}  // namespace presenter
