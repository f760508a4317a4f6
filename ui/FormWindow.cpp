#include "FormWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "MessageBoxIcons.h"
#include "QtKeys.h"
#include "WidgetRoutines.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/QtConvert.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/BuilderView.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/InputBuilderView.h"
#include "presenter/InputFormDesign.h"

namespace ui {

namespace design = presenter::design;

namespace {

using design::Kind;
using presenter::FocusCause;

// Why Qt moved the focus, in the presenter's terms. Focus that goes and comes
// back with the window's activation (a message box, a dialog, another
// program, a popup menu) or with the menu bar's keyboard mode (Alt pressed
// alone) is the window's.
FocusCause focusCause(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return FocusCause::Window;
        case Qt::MouseFocusReason:
            return FocusCause::Click;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return FocusCause::User;
        default:
            return FocusCause::Program;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

template <class Form>
void FormWindow<Form>::build(Events& events, const FormTables& tables, std::string_view name,
                             std::string_view caption, ControlId first) {
    m_events = &events;
    m_tables = tables;
    setObjectName(designText(name));
    setWindowTitle(designText(caption));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(messageBoxIcon(*style(), QStyle::SP_MessageBoxInformation));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    m_controls = FormBuilder::buildControls(client, *this, m_tables);
    // Beside the client area, not in it: no control of the design.
    m_announcer = new platform::Announcer(this);
    m_menuActions = FormBuilder::buildMenu(*this, m_tables);
    connectHandlers();
    m_built = true;
    FormBuilder::applyDesignGeometry(*this, m_controls, m_tables);

    control(first)->setFocus(Qt::OtherFocusReason);
    // Key preview: the window sees each key before its control does, whichever
    // widget of the control the key reaches.
    qApp->installEventFilter(this);
}

template <class Form>
FormWindow<Form>::~FormWindow() {
    detach();
}

template <class Form>
void FormWindow<Form>::detach() {
    // The controls go after the window: what they do on the way runs no handler.
    if (qApp) qApp->removeEventFilter(this);
    for (const Placed& placed : m_controls)
        if (auto* link = dynamic_cast<ControlLink*>(placed.widget)) link->detach();
    m_built = false;
}

template <class Form>
auto FormWindow<Form>::idOf(const Placed& placed) const -> ControlId {
    return static_cast<ControlId>(placed.design - m_tables.controls.data());
}

template <class Form>
QWidget* FormWindow<Form>::control(ControlId id) const {
    return m_controls[static_cast<std::size_t>(presenter::row(id))].widget;
}

template <class Form>
QAction* FormWindow<Form>::menuAction(MenuId id) const {
    return m_menuActions[static_cast<std::size_t>(presenter::row(id))];
}

template <class Form>
auto FormWindow<Form>::idOf(const QObject* widget) const -> std::optional<ControlId> {
    for (const Placed& placed : m_controls)
        if (placed.widget == widget) return idOf(placed);
    return std::nullopt;
}

template <class Form>
void FormWindow<Form>::connectHandlers() {
    Events& events = *m_events;
    for (const Placed& placed : m_controls) {
        const ControlId id = idOf(placed);
        switch (placed.design->kind) {
            case Kind::Option:
                connect(static_cast<QRadioButton*>(placed.widget), &QRadioButton::clicked, this,
                        [&events, id] { events.clicked(id); });
                break;
            case Kind::CommandButton:
                connect(static_cast<QPushButton*>(placed.widget), &QPushButton::clicked, this,
                        [&events, id] { events.clicked(id); });
                break;
            case Kind::CheckBox:
                // Any change of the box's value is a Click.
                connect(static_cast<QCheckBox*>(placed.widget), &QCheckBox::toggled, this,
                        [&events, id] { events.clicked(id); });
                break;
            default:
                break;
        }
    }
    for (std::size_t i = 0; i < m_menuActions.size(); ++i) {
        const auto item = static_cast<MenuId>(i);
        connect(m_menuActions[i], &QAction::triggered, this,
                [&events, item] { events.menuChosen(item); });
    }
}

// ---------------------------------------------------------------------------
// Events

template <class Form>
void FormWindow<Form>::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (!m_built) return;
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // One Resize per change, however it came: the platform may report a
        // state the window has already taken.
        const bool minimized = isMinimized();
        if (minimized != bool(change->oldState() & Qt::WindowMinimized))
            m_events->windowStateChanged(minimized);
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FormBuilder::applyDesignGeometry(*this, m_controls, m_tables);
    }
}

template <class Form>
void FormWindow<Form>::closeEvent(QCloseEvent* event) {
    event->accept();
    emit unloaded();
}

template <class Form>
bool FormWindow<Form>::accessKey(QWidget* control) {
    // Qt found a mnemonic the key preview did not see: the presenter runs it.
    const std::optional<ControlId> id = idOf(control);
    if (!id) return false;
    m_events->accessKey(*id);
    return true;
}

template <class Form>
bool FormWindow<Form>::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The menu bar is no control: the keys it takes in its keyboard mode
    // (Esc leaves the menu) are not the window's.
    if (widget == menuBar()) return false;
    // Each key once, at the control that has the focus (events that the
    // control passes on to its parents come here again).
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = vbKey(key);
    const presenter::Modifiers modifiers = vbModifiers(key->modifiers());
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt would run its own mnemonics and shortcuts (and a field its
        // select-all) before the key reaches the window: the window's keys
        // come on as a key press, where the presenter runs them.
        if (!m_events->isWindowKey(code, modifiers)) return false;
        key->accept();
        return true;
    }
    // A key the control left is passed on to its parents, and reaches the
    // window again: once a box has closed over a minimised window no widget
    // has the focus, and the window itself would see Esc a second time.
    if (!focus && event == m_previewed.event && key->timestamp() == m_previewed.timestamp &&
        m_previewed.control && widget != m_previewed.control &&
        widget->isAncestorOf(m_previewed.control))
        return false;
    // Key preview: the window sees the key first; the control still gets it
    // unless the presenter keeps it.
    const bool swallowed = m_events->keyDown(idOf(widget), code, modifiers);
    m_previewed = {event, key->timestamp(), widget};
    return swallowed;
}

template <class Form>
bool FormWindow<Form>::fieldKeyPress(QWidget* field, QKeyEvent* key) {
    const QString typed = key->text();
    if (typed.isEmpty()) return false;  // no character: an editing or movement key
    const std::optional<ControlId> id = idOf(field);
    if (!id) return false;
    const char16_t character = typed.front().unicode();
    return m_events->typed(*id, character, vbModifiers(key->modifiers())) == 0;
}

template <class Form>
void FormWindow<Form>::controlFocusIn(QWidget* control, Qt::FocusReason reason) {
    if (const std::optional<ControlId> id = idOf(control))
        m_events->focusArrived(*id, focusCause(reason));
}

template <class Form>
void FormWindow<Form>::controlFocusOut(QWidget* control, Qt::FocusReason reason) {
    // Qt names the control that takes the focus before it tells the one that loses it.
    if (const std::optional<ControlId> id = idOf(control))
        m_events->focusLeft(*id, idOf(QApplication::focusWidget()), focusCause(reason));
}

// ---------------------------------------------------------------------------
// The view the presenter reaches: the window's controls by their ids

template <class Form, class Interface>
std::u16string WidgetView<Form, Interface>::text(ControlId id) const {
    const QWidget* w = m_window.control(id);
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text().toStdU16String();
    const auto* plain = qobject_cast<const QPlainTextEdit*>(w);
    if (!plain) return {};
    // The raw text keeps every character as typed (no blank for a no-break
    // space); both kinds of line break the field makes read as CR LF.
    const QString raw = plain->document()->toRawText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size() + raw.size() / 8));
    for (const QChar ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            text += u"\r\n";
        else
            text += ch.unicode();
    }
    return text;
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::setText(ControlId id, const std::u16string& text) {
    QWidget* w = m_window.control(id);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(platform::toQString(text));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(platform::toQString(text));
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::setEnabled(ControlId id, bool enabled) {
    m_window.control(id)->setEnabled(enabled);
}

template <class Form, class Interface>
bool WidgetView<Form, Interface>::isEnabled(ControlId id) const {
    return m_window.control(id)->isEnabled();
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::setFocus(ControlId id) {
    m_window.control(id)->setFocus(Qt::OtherFocusReason);
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::selectAll(ControlId id) {
    SelectAllText(m_window.control(id));
}

template <class Form, class Interface>
int WidgetView<Form, Interface>::value(ControlId id) const {
    const auto* box = qobject_cast<const QCheckBox*>(m_window.control(id));
    return box && box->isChecked() ? 1 : 0;
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::setValue(ControlId id, int value) {
    if (auto* box = qobject_cast<QCheckBox*>(m_window.control(id))) {
        // A value set by the program is no Click.
        const QSignalBlocker quiet(box);
        box->setChecked(value == 1);
    }
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::openMenu(MenuId item) {
    QAction* entry = m_window.menuAction(item);
    m_window.menuBar()->setActiveAction(entry);
    // Opened from the keyboard: its first entry is chosen, so that the
    // arrow keys start there.
    if (QMenu* menu = entry->menu()) {
        const QList<QAction*> entries = menu->actions();
        const auto first = std::find_if(entries.cbegin(), entries.cend(), [](QAction* a) {
            return !a->isSeparator() && a->isVisible() && a->isEnabled();
        });
        if (first != entries.cend()) menu->setActiveAction(*first);
    }
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::setChecked(MenuId item, bool checked) {
    m_window.menuAction(item)->setChecked(checked);
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::minimize() {
    // After a minimise the window manager refused (sway's XWayland does),
    // Qt still takes the window for minimised and would ask for nothing.
    if (m_window.isMinimized())
        m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.showMinimized();
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::close() {
    m_window.QWidget::close();
}

template <class Form, class Interface>
void WidgetView<Form, Interface>::announce(const std::u16string& text) {
    m_window.announcer().announce(platform::toQString(text));
}

template <class Form, class Interface>
platform::WindowHandle WidgetView<Form, Interface>::handle() const {
    return platform::handleOf(&m_window);
}

template class FormWindow<presenter::MsgForm>;
template class FormWindow<presenter::InputForm>;
template class WidgetView<presenter::MsgForm, presenter::BuilderView>;
template class WidgetView<presenter::InputForm, presenter::InputBuilderView>;

}  // namespace ui
