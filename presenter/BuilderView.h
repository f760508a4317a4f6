#pragma once

#include <string>

#include "ControlId.h"
#include "platform/WindowHandle.h"

namespace presenter {

// What the builder's logic asks of the window that shows it: each view (Qt,
// Win32, the web page) implements it over its own controls, and shows what
// it is told. Controls go by their typed ids, option groups by theirs, menu
// entries by their MenuId. None of these calls reports an event back as the
// user's: a focus move or a selection ordered here is the program's.
class BuilderView {
public:
    BuilderView() = default;
    BuilderView(const BuilderView&) = delete;
    BuilderView& operator=(const BuilderView&) = delete;
    virtual ~BuilderView() = default;

    // A field's text as the rest of the system reads it: CR LF line breaks.
    [[nodiscard]] virtual std::u16string text(ControlId field) const = 0;
    virtual void setText(ControlId field, const std::u16string& text) = 0;
    virtual void setEnabled(ControlId control, bool enabled) = 0;
    [[nodiscard]] virtual bool isEnabled(ControlId control) const = 0;
    // Moves the keyboard focus there; where the window cannot take it now (a
    // box is open over it, it is minimised), it goes there when the window
    // is active again. The view reports the move like any other, and the
    // presenter knows it for its own.
    virtual void setFocus(ControlId control) = 0;
    // Selects the whole text of a field, so that typing replaces it.
    virtual void selectAll(ControlId field) = 0;
    // The index of the group's selected option, or -1 when none is.
    [[nodiscard]] virtual int selectedOption(OptionGroup group) const = 0;
    // Selects one option, clearing the rest of its group; no Click follows.
    virtual void selectOption(ControlId option) = 0;
    // A check box's value: 0 clear, 1 set.
    [[nodiscard]] virtual int value(ControlId checkBox) const = 0;
    // Sets it; no Click follows.
    virtual void setValue(ControlId checkBox, int value) = 0;
    // Opens the drop-down of a menu bar entry, its first entry chosen, as
    // its access key does.
    virtual void openMenu(MenuId barEntry) = 0;
    // Shows or clears the check mark of a menu entry.
    virtual void setChecked(MenuId item, bool checked) = 0;
    // Asks for the window to be minimised, even when the window takes itself
    // for minimised already: a window that sees a key is shown, whatever a
    // refused minimise left behind. A change of state the window takes is
    // reported (WindowEvents::windowStateChanged) before this returns; a
    // window manager's later word on the same minimise goes nowhere.
    virtual void minimize() = 0;
    // What a screen reader says of a control after its name and kind, its
    // accessible description; empty for none.
    virtual void setDescription(ControlId control, const std::u16string& text) = 0;
    // Tells the user's assistive technology (a screen reader) `text`, as a
    // polite announcement: said after what it is saying now, without moving
    // the focus or showing anything on the screen.
    virtual void announce(const std::u16string& text) = 0;
    // Unloads the window.
    virtual void close() = 0;
    // The window, for the dialogs that open over it.
    [[nodiscard]] virtual platform::WindowHandle handle() const = 0;
};

}  // namespace presenter
