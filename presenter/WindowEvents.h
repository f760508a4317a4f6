#pragma once

#include <optional>

#include "FormDesign.h"
#include "KeyRules.h"
#include "Keys.h"

namespace presenter {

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
//
// The rules are written once for every window: `Form` describes one
// (MsgForm for the builder window, InputForm for frmInputMain): its typed
// ids, design tables, presenter and view. The presenter runs each event it
// is handed by its own handlers: controlGotFocus, controlLostFocus,
// controlKeyPress (a field's KeyPress), controlClick, FormKeyDown,
// FormResize, ControlHelp and menuClick.
template <class Form>
class FormEvents {
public:
    using ControlId = typename Form::Control;
    using MenuId = typename Form::Menu;
    using OptionGroup = typename Form::Group;

    FormEvents(typename Form::Presenter& presenter, typename Form::View& view)
        : m_presenter(presenter), m_view(view) {}
    FormEvents(const FormEvents&) = delete;
    FormEvents& operator=(const FormEvents&) = delete;

    // `control` took the keyboard focus.
    void focusArrived(ControlId control, FocusCause cause);
    // `control` lost it, to `to` when the toolkit says where (none: outside
    // the window's controls, or not known). A view whose toolkit reports
    // only arrivals may leave this out: the arrival says it all.
    void focusLeft(ControlId control, std::optional<ControlId> to, FocusCause cause);

    // The keyboard conventions of the system the window runs on; Standard
    // (Windows, Linux) until told.
    void setKeyConvention(KeyConvention convention) { m_convention = convention; }
    [[nodiscard]] KeyConvention keyConvention() const { return m_convention; }

    // A key went down while `focused` had the focus (none: no control had
    // it), before the control sees it: every key, Tab and the modifier keys
    // included, as its physical key (a letter is its capital whatever it
    // types). True when the key goes no further: the window's access keys
    // and shortcuts are run here, and the view's toolkit must not run them
    // again.
    [[nodiscard]] bool keyDown(std::optional<ControlId> focused, int key, Modifiers modifiers);
    // Whether `key` with `modifiers` is one of the window's own keys, which
    // keyDown runs wherever the focus is, a field's own shortcuts despite.
    [[nodiscard]] bool isWindowKey(int key, Modifiers modifiers) const;
    // A key typed `character` into the control `control` with `modifiers`
    // held, whatever modifiers made it (AltGr, Option). Returns the
    // character the control is to take, or 0 when the key goes no further.
    // Control characters (Backspace, Enter, Ctrl+letters) and a field's
    // editing shortcuts come back unchanged; a control that is no field
    // takes what it is given.
    [[nodiscard]] char16_t typed(ControlId control, char16_t character, Modifiers modifiers);
    // The access key of `control` (a label, frame, command button, option or
    // check box), for a view whose toolkit found it itself.
    void accessKey(ControlId control);
    // The control after `from` in the tab order (before it, `backwards`)
    // that can take the focus, going round: no label, frame or disabled
    // control, an option group at its selected option. Where a label's
    // access key goes, and where Tab goes in a view that asks.
    [[nodiscard]] std::optional<ControlId> tabStop(ControlId from, bool backwards = false) const;

    // The user clicked a command button, an option or a check box; an
    // option is selected and a check box changed before this is reported.
    void clicked(ControlId control);
    void menuChosen(MenuId item);
    // The window was minimised (true) or restored (false).
    void windowStateChanged(bool minimized);

    // For the presenter: the window is being minimised, and what a minimise
    // does has been done (Esc's copy): every report of a minimised state
    // until the window is used again belongs to this minimise. A window
    // manager may report one minimise as minimised, shown and minimised
    // again, before or after the minimise returns.
    void minimizeHandled() { m_minimizeHandled = true; }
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
    void runClick(ControlId control);
    // The focus moved by a key to `control`: the old control's LostFocus,
    // then, unless that moved the focus on, `control`'s GotFocus.
    void moveFocusByKey(ControlId control);
    void runDeferredLostFocus();
    void lostFocus(ControlId control);
    void gotFocus(ControlId control);

    typename Form::Presenter& m_presenter;
    typename Form::View& m_view;
    KeyConvention m_convention = KeyConvention::Standard;
    std::optional<ControlId> m_active;
    // Counts the presenter's own focus moves: a key's move gives way to one
    // that a handler on the way ordered.
    int m_focusOrders = 0;
    // The presenter moved the focus to m_active: its GotFocus runs on arrival.
    bool m_gotFocusPending = false;
    // A field left for a command button by the mouse or an access key: its
    // LostFocus runs at the button's Click, before the command, or at the
    // next other event.
    std::optional<ControlId> m_deferred;
    int m_actionDepth = 0;
    bool m_warned = false;
    // The last minimise has had its Resize: reports of the window minimised
    // run none until the user works in the window again.
    bool m_minimizeHandled = false;
};

// The builder window's events.
class WindowEvents : public FormEvents<MsgForm> {
public:
    using FormEvents::FormEvents;
};

}  // namespace presenter
