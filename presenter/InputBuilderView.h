#pragma once

// What the InputBox Builder's logic (InputBuilderPresenter) asks of the
// window frmInputMain that shows it. A view of this window:
// - builds its controls and menu bar from design::kInputControls and
//   design::kInputMenu (InputFormDesign.h), as the builder window's view
//   builds its own from design::kControls and design::kMenu: the same kinds
//   of control, so the same widgets;
// - reports what its toolkit saw to InputBuilderPresenter::events() with the
//   same calls as the builder window's (every key down first, Tab included;
//   keep the key when keyDown says so; insert what typed returns), naming
//   the controls by InputControlId and the entries by InputMenuId;
// - implements this interface over its controls and shows what it is told.
// None of these calls reports an event back as the user's: a focus move
// ordered here is the program's.

#include <string>

#include "InputFormDesign.h"
#include "platform/WindowHandle.h"

namespace presenter {

class InputBuilderView {
public:
    InputBuilderView() = default;
    InputBuilderView(const InputBuilderView&) = delete;
    InputBuilderView& operator=(const InputBuilderView&) = delete;
    virtual ~InputBuilderView() = default;

    // A field's text as the rest of the system reads it: CR LF line breaks.
    [[nodiscard]] virtual std::u16string text(InputControlId field) const = 0;
    virtual void setText(InputControlId field, const std::u16string& text) = 0;
    virtual void setEnabled(InputControlId control, bool enabled) = 0;
    [[nodiscard]] virtual bool isEnabled(InputControlId control) const = 0;
    // Moves the keyboard focus there (as BuilderView::setFocus).
    virtual void setFocus(InputControlId control) = 0;
    // Selects the whole text of a field, so that typing replaces it.
    virtual void selectAll(InputControlId field) = 0;
    // A check box's value: 0 clear, 1 set; setting it runs no Click.
    [[nodiscard]] virtual int value(InputControlId checkBox) const = 0;
    virtual void setValue(InputControlId checkBox, int value) = 0;
    // Opens the drop-down of a menu bar entry, as its access key does.
    virtual void openMenu(InputMenuId barEntry) = 0;
    // Shows or clears the check mark of a menu entry.
    virtual void setChecked(InputMenuId item, bool checked) = 0;
    // Asks for the window to be minimised (as BuilderView::minimize).
    virtual void minimize() = 0;
    // Tells the user's screen reader `text`, politely.
    virtual void announce(const std::u16string& text) = 0;
    // Unloads the window (the program goes on in the builder window).
    virtual void close() = 0;
    // The window, for the dialogs and boxes that open over it.
    [[nodiscard]] virtual platform::WindowHandle handle() const = 0;
};

}  // namespace presenter
