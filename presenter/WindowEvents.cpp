#include "WindowEvents.h"

#include "BuilderPresenter.h"
#include "BuilderView.h"
#include "InputBuilderPresenter.h"
#include "InputBuilderView.h"
#include "InputFormDesign.h"

namespace presenter {

namespace {

template <class Form>
const design::Control& designOf(typename Form::Control control) {
    return Form::kControls[static_cast<std::size_t>(control)];
}

// The field a label names: the control right after it in the tab order.
template <class Form>
std::optional<typename Form::Control> labelledField(typename Form::Control label) {
    const auto& order = Form::kTabOrder;
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i] == label) return order[i + 1];
    return std::nullopt;
}

template <class Form>
bool isCommandButton(typename Form::Control control) {
    return designOf<Form>(control).kind == design::Kind::CommandButton;
}

template <class Form>
bool isField(typename Form::Control control) {
    const design::Kind kind = designOf<Form>(control).kind;
    return kind == design::Kind::TextBox || kind == design::Kind::MultiLineTextBox;
}

// A field's LostFocus waits for the Click of the command button the mouse
// (or the button's access key) took the focus to: a box shown at the press
// would swallow the release, and with it the command the user asked for.
template <class Form>
bool clickOnItsWay(std::optional<typename Form::Control> to, FocusCause cause) {
    return cause == FocusCause::Click && to && isCommandButton<Form>(*to);
}

}  // namespace

// One user action: everything a reported event runs, the boxes it opens and
// the focus changes they bring included.
template <class Form>
class FormEvents<Form>::Action {
public:
    // `shown`: the event says the window is shown and in use (a key, a
    // click, the window active again), so that a minimise that follows is a
    // new one.
    explicit Action(FormEvents& events, bool shown = true) : m_events(events) {
        if (m_events.m_actionDepth++ != 0) return;
        m_events.m_warned = false;
        if (shown) m_events.m_minimizeHandled = false;
    }
    ~Action() { --m_events.m_actionDepth; }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    FormEvents& m_events;
};

template <class Form>
bool FormEvents<Form>::claimWarning() {
    if (m_actionDepth == 0) return true;
    if (m_warned) return false;
    m_warned = true;
    return true;
}

template <class Form>
void FormEvents<Form>::focusOrdered(ControlId control) {
    ++m_focusOrders;
    // The field the focus leaves has been read by the command that moves it.
    m_deferred.reset();
    if (m_active == control) return;  // there already: no GotFocus to come
    m_active = control;
    m_gotFocusPending = true;
}

template <class Form>
void FormEvents<Form>::lostFocus(ControlId control) {
    m_presenter.controlLostFocus(control);
}

template <class Form>
void FormEvents<Form>::gotFocus(ControlId control) {
    m_presenter.controlGotFocus(control);
}

template <class Form>
void FormEvents<Form>::runDeferredLostFocus() {
    if (!m_deferred) return;
    const ControlId field = *m_deferred;
    m_deferred.reset();
    lostFocus(field);
}

template <class Form>
void FormEvents<Form>::focusLeft(ControlId control, std::optional<ControlId> to, FocusCause cause) {
    const Action action(*this, false);
    // Focus that goes with the window's activation comes back to the same
    // control; leaving for a box or another program is no LostFocus.
    if (cause == FocusCause::Window) return;
    // Not the active control: the presenter has moved the focus on already.
    if (control != m_active) return;
    runDeferredLostFocus();
    m_active.reset();
    if (clickOnItsWay<Form>(to, cause)) {
        m_deferred = control;
        return;
    }
    lostFocus(control);
}

template <class Form>
void FormEvents<Form>::focusArrived(ControlId control, FocusCause cause) {
    const Action action(*this);
    if (control == m_active) {
        // Back from a box, a dialog or another program: no event, unless the
        // presenter sent the focus here while it could not arrive.
        if (m_gotFocusPending) {
            m_gotFocusPending = false;
            gotFocus(control);
        }
        return;
    }
    // A move the view reported no leaving for, or one that came while the
    // window was inactive: the control that had the focus loses it now. A
    // control the presenter sent the focus to that has not arrived there
    // never had it, and loses nothing.
    const std::optional<ControlId> previous =
        m_gotFocusPending ? std::nullopt : m_active;
    m_active = control;
    m_gotFocusPending = false;
    if (clickOnItsWay<Form>(control, cause)) {
        if (previous) m_deferred = previous;
        return;
    }
    runDeferredLostFocus();
    if (previous) lostFocus(*previous);
    if (m_active != control) return;  // that LostFocus moved the focus on
    gotFocus(control);
}

template <class Form>
bool FormEvents<Form>::keyDown(std::optional<ControlId> focused, int key, Modifiers modifiers) {
    const Action action(*this);
    runDeferredLostFocus();
    // Key preview: the window sees every key before its control does.
    m_presenter.FormKeyDown(key, modifiers);
    if (key == vbKeyF1 && modifiers == NoModifier) {
        // Help on the focused control, instead of the toolkit's own.
        if (focused) m_presenter.ControlHelp(*focused);
        return true;
    }
    const FormKeyMeaning<Form> meaning = formKeyMeaning<Form>(key, modifiers, m_convention);
    switch (meaning.kind) {
        case KeyKind::None:
            return false;
        case KeyKind::AccessKey:
            accessKey(meaning.control);
            return true;
        case KeyKind::MenuAccessKey:
            // A command on the bar runs; a menu opens its drop-down.
            if (!m_presenter.menuClick(meaning.menu)) m_view.openMenu(meaning.menu);
            return true;
        case KeyKind::MenuShortcut:
            m_presenter.menuClick(meaning.menu);
            return true;
    }
    return false;
}

template <class Form>
bool FormEvents<Form>::isWindowKey(int key, Modifiers modifiers) const {
    return formKeyMeaning<Form>(key, modifiers, m_convention).kind != KeyKind::None;
}

template <class Form>
void FormEvents<Form>::accessKey(ControlId control) {
    const Action action(*this);
    runDeferredLostFocus();
    const design::Kind kind = designOf<Form>(control).kind;
    if (kind == design::Kind::Label || kind == design::Kind::Frame) {
        if (const std::optional<ControlId> next = tabStop(control)) moveFocusByKey(*next);
        if (kind != design::Kind::Label) return;
        const std::optional<ControlId> field = labelledField<Form>(control);
        if (!field || m_view.isEnabled(*field)) return;
        if (const std::u16string_view note = Form::unavailableNote(*field); !note.empty())
            m_view.announce(std::u16string(note));
        return;
    }
    if (!m_view.isEnabled(control)) return;
    // A button, an option or a check box: its Click first, then the focus
    // moves to it (the old control's LostFocus, its GotFocus), as VB orders
    // an access key's events; unless the Click sent the focus somewhere
    // itself (a refused help context, a help file to find again).
    if constexpr (Form::kHasOptions) {
        if (kind == design::Kind::Option) m_view.selectOption(control);
    }
    if (kind == design::Kind::CheckBox) m_view.setValue(control, m_view.value(control) == 1 ? 0 : 1);
    const int orders = m_focusOrders;
    const std::optional<ControlId> before = m_active;
    runClick(control);
    if (m_focusOrders == orders) {
        moveFocusByKey(control);
        return;
    }
    // The Click sent the focus back to the control it was still in: it takes
    // it anew, its text selected, as when the mouse had pressed the button.
    if (before && m_active == before && !m_gotFocusPending) gotFocus(*before);
}

template <class Form>
void FormEvents<Form>::moveFocusByKey(ControlId control) {
    if (m_active == control) return;
    const std::optional<ControlId> previous = m_gotFocusPending ? std::nullopt : m_active;
    const int orders = m_focusOrders;
    if (previous) lostFocus(*previous);
    if (m_focusOrders != orders) {
        // The LostFocus kept the focus (a refused help context): the field
        // takes it back with its text selected, as when Tab had left it.
        if (m_active == previous && !m_gotFocusPending) gotFocus(*previous);
        return;
    }
    // The view reports the move as any other; its GotFocus runs when the
    // focus arrives.
    m_active = control;
    m_gotFocusPending = true;
    m_view.setFocus(control);
}

template <class Form>
auto FormEvents<Form>::tabStop(ControlId from, bool backwards) const -> std::optional<ControlId> {
    const auto& order = Form::kTabOrder;
    const std::size_t count = order.size();
    std::size_t start = 0;
    while (start < count && order[start] != from) ++start;
    if (start == count) return std::nullopt;  // an image: no place in the order
    for (std::size_t step = 1; step <= count; ++step) {
        const ControlId id = order[(start + (backwards ? count - step : step)) % count];
        const design::Kind kind = designOf<Form>(id).kind;
        if (kind == design::Kind::Label || kind == design::Kind::Frame) continue;
        if (!m_view.isEnabled(id)) continue;
        // A group takes the focus at its selected option.
        if constexpr (Form::kHasOptions) {
            if (const std::optional<OptionGroup> group = Form::groupOf(id);
                group && m_view.selectedOption(*group) != Form::optionIndex(id))
                continue;
        }
        return id;
    }
    return std::nullopt;
}

template <class Form>
char16_t FormEvents<Form>::typed(ControlId control, char16_t character, Modifiers modifiers) {
    const Action action(*this);
    runDeferredLostFocus();
    // Control characters are the field's editing keys (Backspace, Enter,
    // Ctrl+C, Ctrl+V, Ctrl+Z): no KeyPress, so that a number can still be
    // pasted into the help context.
    if (!isField<Form>(control) || character < 0x20 || character == 0x7f) return character;
    switch (typedKind(modifiers, m_convention)) {
        case TypedKind::FieldShortcut:
            return character;
        case TypedKind::Nothing:
            return 0;
        case TypedKind::Text:
            break;
    }
    return static_cast<char16_t>(m_presenter.controlKeyPress(control, character));
}

template <class Form>
void FormEvents<Form>::clicked(ControlId control) {
    const Action action(*this);
    // The field the click's press left is left before the command runs.
    runDeferredLostFocus();
    runClick(control);
}

template <class Form>
void FormEvents<Form>::runClick(ControlId control) {
    m_presenter.controlClick(control);
}

template <class Form>
void FormEvents<Form>::menuChosen(MenuId item) {
    const Action action(*this);
    runDeferredLostFocus();
    m_presenter.menuClick(item);
}

template <class Form>
void FormEvents<Form>::windowStateChanged(bool minimized) {
    const Action action(*this, false);
    runDeferredLostFocus();
    if (minimized) {
        // One Resize per minimise, however many times the window manager says so.
        if (m_minimizeHandled) return;
        m_minimizeHandled = true;
    }
    m_presenter.FormResize(minimized);
}

template class FormEvents<MsgForm>;
template class FormEvents<InputForm>;

}  // namespace presenter
