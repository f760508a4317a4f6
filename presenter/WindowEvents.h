#pragma once

#include <optional>

#include "ControlId.h"
#include "Keys.h"

namespace presenter {

class BuilderPresenter;

// Why the keyboard focus moved, as the view's toolkit tells it.
enum class FocusCause {
    // The user moved it with the keyboard: Tab, an arrow key, a label's access key.
    User,
    // The user pressed the mouse on the control, or the access key of a
    // command button pressed it: a Click may follow.
    Click,
    // The view or its toolkit moved it: a focused control was disabled.
    Program,
    // The window lost or regained the keyboard: a box, a dialog, a menu or
    // another program opened or closed.
    Window,
};

// What every view reports of its toolkit's events, raw; the presenter
// decides from them which is a field's LostFocus or GotFocus, which key is a
// typed character for a field's KeyPress, what the key preview does and
// which handler a click runs. A view calls these and nothing else of the
// presenter's handlers.
class WindowEvents {
public:
    explicit WindowEvents(BuilderPresenter& presenter) : m_presenter(presenter) {}
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // `control` took the keyboard focus.
    void focusArrived(ControlId control, FocusCause cause);
    // `control` lost it, to `to` when the toolkit says where (none: outside
    // the window's controls, or not known). A view whose toolkit reports
    // only arrivals may leave this out: the arrival says it all.
    void focusLeft(ControlId control, std::optional<ControlId> to, FocusCause cause);

    // A key went down while `focused` had the focus (none: no control had
    // it), before the control sees it. True when the key goes no further.
    [[nodiscard]] bool keyDown(std::optional<ControlId> focused, int key, Modifiers modifiers);
    // A key typed `character` into the field `field` with `modifiers` held.
    // Returns the character the field is to insert, or 0 when the key goes
    // no further. Control characters (Backspace, Enter, Ctrl+letters) come
    // back unchanged: they are the field's editing keys.
    [[nodiscard]] char16_t typed(ControlId field, char16_t character, Modifiers modifiers);

    // The user clicked a command button, an option or a check box; an
    // option is selected and a check box changed before this is reported.
    void clicked(ControlId control);
    void menuChosen(MenuId item);
    // The window was minimised (true) or restored (false).
    void windowStateChanged(bool minimized);

    // For the presenter: the focus move it orders next is its own, no
    // LostFocus of the field it leaves.
    void focusOrdered(ControlId control);
    // For the presenter: whether a warning of the current user action may
    // be shown; false once one was shown in the same action, so that one
    // action reports a refused help context once.
    [[nodiscard]] bool claimWarning();
    // The control that has the focus, or had it last while the window was
    // inactive; none before any arrived.
    [[nodiscard]] std::optional<ControlId> activeControl() const { return m_active; }

private:
    class Action;
    void runDeferredLostFocus();
    void lostFocus(ControlId control);
    void gotFocus(ControlId control);

    BuilderPresenter& m_presenter;
    std::optional<ControlId> m_active;
    // The presenter moved the focus to m_active: its GotFocus runs on arrival.
    bool m_gotFocusPending = false;
    // A field left for a command button by the mouse or an access key: its
    // LostFocus runs at the button's Click, before the command, or at the
    // next other event.
    std::optional<ControlId> m_deferred;
    int m_actionDepth = 0;
    bool m_warned = false;
};

}  // namespace presenter
