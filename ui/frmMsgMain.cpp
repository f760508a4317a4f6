#include "frmMsgMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QMenu>
#include <QTextDocument>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>

#include "MessageBoxIcons.h"
#include "QtKeys.h"
#include "WidgetRoutines.h"
#include "platform/qt/Announcer.h"
#include "platform/qt/QtConvert.h"
#include "presenter/FormDesign.h"
#include "presenter/ShellActions.h"

namespace ui {

namespace design = presenter::design;

namespace {

using design::Kind;
using presenter::ControlId;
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

// The control a placed widget shows: its row of the design.
ControlId idOf(const Placed& placed) {
    return static_cast<ControlId>(placed.design - std::begin(design::kControls));
}

}  // namespace

// ---------------------------------------------------------------------------
// The view the presenter reaches: the window's controls by their ids

class frmMsgMain::View : public presenter::BuilderView {
public:
    explicit View(frmMsgMain& window) : m_window(window) {}

    std::u16string text(ControlId id) const override {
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

    void setText(ControlId id, const std::u16string& text) override {
        QWidget* w = m_window.control(id);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(platform::toQString(text));
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(platform::toQString(text));
    }

    void setEnabled(ControlId id, bool enabled) override {
        m_window.control(id)->setEnabled(enabled);
    }
    bool isEnabled(ControlId id) const override { return m_window.control(id)->isEnabled(); }

    void setFocus(ControlId id) override { m_window.control(id)->setFocus(Qt::OtherFocusReason); }

    void selectAll(ControlId id) override { SelectAllText(m_window.control(id)); }

    int selectedOption(presenter::OptionGroup group) const override {
        for (const Placed& placed : m_window.m_controls) {
            const ControlId id = ui::idOf(placed);
            if (presenter::groupOf(id) == group &&
                static_cast<const QRadioButton*>(placed.widget)->isChecked())
                return presenter::controlIndex(id);
        }
        return -1;
    }

    void selectOption(ControlId id) override {
        if (auto* button = qobject_cast<QRadioButton*>(m_window.control(id)))
            button->setChecked(true);
    }

    int value(ControlId id) const override {
        const auto* box = qobject_cast<const QCheckBox*>(m_window.control(id));
        return box && box->isChecked() ? 1 : 0;
    }

    void setValue(ControlId id, int value) override {
        if (auto* box = qobject_cast<QCheckBox*>(m_window.control(id))) {
            // A value set by the program is no Click.
            const QSignalBlocker quiet(box);
            box->setChecked(value == 1);
        }
    }

    void openMenu(presenter::MenuId item) override {
        QAction* entry = m_window.m_menuActions[static_cast<std::size_t>(presenter::row(item))];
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

    void setChecked(presenter::MenuId item, bool checked) override {
        m_window.m_menuActions[static_cast<std::size_t>(presenter::row(item))]->setChecked(checked);
    }

    void minimize() override {
        // After a minimise the window manager refused (sway's XWayland does),
        // Qt still takes the window for minimised and would ask for nothing.
        if (m_window.isMinimized())
            m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
        m_window.showMinimized();
    }
    void close() override { m_window.QWidget::close(); }
    void setDescription(ControlId id, const std::u16string& text) override {
        m_window.control(id)->setAccessibleDescription(platform::toQString(text));
    }
    void announce(const std::u16string& text) override {
        m_window.m_announcer->announce(platform::toQString(text));
    }
    platform::WindowHandle handle() const override { return platform::handleOf(&m_window); }

private:
    frmMsgMain& m_window;
};

// ---------------------------------------------------------------------------
// Building

frmMsgMain::frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
                       QWidget* parent)
    : QMainWindow(parent),
      m_view(std::make_unique<View>(*this)),
      m_presenter(setting, services, *m_view) {
    setObjectName(designText(design::kWindowName));
    setWindowTitle(designText(design::kWindowCaption));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(messageBoxIcon(*style(), QStyle::SP_MessageBoxInformation));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    m_controls = FormBuilder::buildControls(client, *this);
    // Beside the client area, not in it: no control of the design.
    m_announcer = new platform::Announcer(this);
    m_menuActions = FormBuilder::buildMenu(*this);
    connectHandlers();
    m_built = true;
    FormBuilder::applyDesignGeometry(*this, m_controls);
    // Where the design put it; start-up centres it before showing it.
    move(static_cast<int>(std::lround(design::kWindowLeft / design::kTwipsPerPixel)),
         static_cast<int>(std::lround(design::kWindowTop / design::kTwipsPerPixel)));

    control(ControlId::txtSetting_0)->setFocus(Qt::OtherFocusReason);
    // Key preview: the window sees each key before its control does, whichever
    // widget of the control the key reaches.
    qApp->installEventFilter(this);
}

frmMsgMain::~frmMsgMain() {
    // The controls go after the window: what they do on the way runs no handler.
    if (qApp) qApp->removeEventFilter(this);
    for (const Placed& placed : m_controls)
        if (auto* link = dynamic_cast<ControlLink*>(placed.widget)) link->detach();
}

void frmMsgMain::setShellActions(presenter::ShellActions* shell) {
    m_presenter.setShellActions(shell);
}

QWidget* frmMsgMain::control(ControlId id) const {
    return m_controls[static_cast<std::size_t>(presenter::row(id))].widget;
}

std::optional<ControlId> frmMsgMain::idOf(const QObject* widget) const {
    for (const Placed& placed : m_controls)
        if (placed.widget == widget) return ui::idOf(placed);
    return std::nullopt;
}

void frmMsgMain::connectHandlers() {
    presenter::WindowEvents& events = m_presenter.events();
    for (const Placed& placed : m_controls) {
        const ControlId id = ui::idOf(placed);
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
        const auto item = static_cast<presenter::MenuId>(i);
        connect(m_menuActions[i], &QAction::triggered, this,
                [&events, item] { events.menuChosen(item); });
    }
}

// ---------------------------------------------------------------------------
// Public routines

void frmMsgMain::PasteMsgboxDeclaration() { m_presenter.PasteMsgboxDeclaration(); }

void frmMsgMain::RestoreScrDefault() { m_presenter.RestoreScrDefault(); }

QString frmMsgMain::ConvertTextForMsgbox(const QString& text) const {
    return platform::toQString(m_presenter.ConvertTextForMsgbox(text.toStdU16String()));
}

void frmMsgMain::ChangePasteSetting() { m_presenter.ChangePasteSetting(); }

// ---------------------------------------------------------------------------
// Events

void frmMsgMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (!m_built) return;
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // One Resize per change, however it came: the platform may report a
        // state the window has already taken.
        const bool minimized = isMinimized();
        if (minimized != bool(change->oldState() & Qt::WindowMinimized))
            m_presenter.events().windowStateChanged(minimized);
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FormBuilder::applyDesignGeometry(*this, m_controls);
    }
}

void frmMsgMain::closeEvent(QCloseEvent* event) {
    event->accept();
    emit unloaded();
}

bool frmMsgMain::accessKey(QWidget* control) {
    // Qt found a mnemonic the key preview did not see: the presenter runs it.
    const std::optional<ControlId> id = idOf(control);
    if (!id) return false;
    m_presenter.events().accessKey(*id);
    return true;
}

bool frmMsgMain::eventFilter(QObject* watched, QEvent* event) {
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
        if (!m_presenter.events().isWindowKey(code, modifiers)) return false;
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
    const bool swallowed = m_presenter.events().keyDown(idOf(widget), code, modifiers);
    m_previewed = {event, key->timestamp(), widget};
    return swallowed;
}

bool frmMsgMain::fieldKeyPress(QWidget* field, QKeyEvent* key) {
    const QString typed = key->text();
    if (typed.isEmpty()) return false;  // no character: an editing or movement key
    const std::optional<ControlId> id = idOf(field);
    if (!id) return false;
    const char16_t character = typed.front().unicode();
    return m_presenter.events().typed(*id, character, vbModifiers(key->modifiers())) == 0;
}

void frmMsgMain::controlFocusIn(QWidget* control, Qt::FocusReason reason) {
    if (const std::optional<ControlId> id = idOf(control))
        m_presenter.events().focusArrived(*id, focusCause(reason));
}

void frmMsgMain::controlFocusOut(QWidget* control, Qt::FocusReason reason) {
    // Qt names the control that takes the focus before it tells the one that loses it.
    if (const std::optional<ControlId> id = idOf(control))
        m_presenter.events().focusLeft(*id, idOf(QApplication::focusWidget()), focusCause(reason));
}

}  // namespace ui
