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
#include <QTextDocument>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>

#include "MessageBoxIcons.h"
#include "WidgetRoutines.h"
#include "platform/qt/QtConvert.h"
#include "presenter/FormDesign.h"
#include "presenter/ShellActions.h"

namespace ui {

namespace design = presenter::design;

namespace {

using design::Kind;

// The index in "name(3)", or -1.
int arrayIndex(std::string_view name) {
    const auto open = name.find('(');
    if (open == std::string_view::npos) return -1;
    return name[open + 1] - '0';
}

std::string_view arrayName(std::string_view name) { return name.substr(0, name.find('(')); }

// Focus that goes and comes back with the window's activation (a message box,
// a dialog, another program, a popup menu) or with the menu bar's keyboard
// mode (Alt pressed alone) is not a move between controls.
bool isActivationChange(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------
// The view the presenter reaches: the window's controls by their design names

class frmMsgMain::View : public presenter::BuilderView {
public:
    explicit View(frmMsgMain& window) : m_window(window) {}

    std::u16string text(std::string_view name) const override {
        const QWidget* w = m_window.control(name);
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

    void setText(std::string_view name, const std::u16string& text) override {
        QWidget* w = m_window.control(name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->setText(platform::toQString(text));
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(platform::toQString(text));
    }

    void setEnabled(std::string_view name, bool enabled) override {
        if (QWidget* w = m_window.control(name)) w->setEnabled(enabled);
    }

    void setFocus(std::string_view name) override {
        QWidget* w = m_window.control(name);
        if (!w) return;
        // The field the focus leaves is not being left by the user: it runs
        // no LostFocus. Already there, the focus stays as it is.
        if (m_window.m_focusOwner != w) m_window.m_focusOwner = nullptr;
        w->setFocus(Qt::OtherFocusReason);
    }

    void selectAll(std::string_view name) override { SelectAllText(m_window.control(name)); }

    int selectedOption(std::string_view group) const override {
        for (const Placed& placed : m_window.m_controls) {
            if (placed.design->kind != Kind::Option || arrayName(placed.design->name) != group)
                continue;
            if (static_cast<const QRadioButton*>(placed.widget)->isChecked())
                return arrayIndex(placed.design->name);
        }
        return -1;
    }

    void selectOption(std::string_view option) override {
        if (auto* button = qobject_cast<QRadioButton*>(m_window.control(option)))
            button->setChecked(true);
    }

    int value(std::string_view checkBox) const override {
        const auto* box = qobject_cast<const QCheckBox*>(m_window.control(checkBox));
        return box && box->isChecked() ? 1 : 0;
    }

    void setChecked(std::string_view menuItem, bool checked) override {
        for (QAction* action : m_window.m_menuActions) {
            if (action->objectName() ==
                QLatin1String(menuItem.data(), static_cast<qsizetype>(menuItem.size())))
                action->setChecked(checked);
        }
    }

    void minimize() override {
        // After a minimise the window manager refused (sway's XWayland does),
        // Qt still takes the window for minimised and would ask for nothing.
        if (m_window.isMinimized())
            m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
        m_window.showMinimized();
    }
    void close() override { m_window.QWidget::close(); }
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
    for (int i = 0; i < 4; ++i) m_txtSetting[i] = control(presenter::txtSetting(i));
    m_menuActions = FormBuilder::buildMenu(*this);
    connectHandlers();
    m_built = true;
    FormBuilder::applyDesignGeometry(*this, m_controls);
    // Where the design put it; start-up centres it before showing it.
    move(static_cast<int>(std::lround(design::kWindowLeft / design::kTwipsPerPixel)),
         static_cast<int>(std::lround(design::kWindowTop / design::kTwipsPerPixel)));

    m_txtSetting[0]->setFocus(Qt::OtherFocusReason);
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

QWidget* frmMsgMain::control(std::string_view name) const {
    return FormBuilder::find(m_controls, name);
}

int frmMsgMain::fieldIndex(const QObject* object) const {
    for (int i = 0; i < 4; ++i)
        if (m_txtSetting[i] == object) return i;
    return -1;
}

void frmMsgMain::connectHandlers() {
    using P = presenter::BuilderPresenter;
    // Options: a click on element i of an array is that array's Click with i.
    const struct {
        std::string_view array;
        void (P::*click)(int);
    } options[] = {{"optIcon", &P::optIconClick},
                   {"optButton", &P::optButtonClick},
                   {"optModalState", &P::optModalStateClick},
                   {"optPasteSettings", &P::optPasteSettingsClick}};
    const struct {
        std::string_view name;
        void (P::*click)();
    } buttons[] = {{"cmdBrowse", &P::cmdBrowseClick},
                   {"cmdReset", &P::cmdResetClick},
                   {"cmdShow", &P::cmdShowClick},
                   {"cmdPaste", &P::cmdPasteClick}};
    for (const Placed& placed : m_controls) {
        const std::string_view name = placed.design->name;
        const int index = arrayIndex(name);
        for (const auto& o : options)
            if (arrayName(name) == o.array)
                connect(static_cast<QRadioButton*>(placed.widget), &QRadioButton::clicked, this,
                        [this, o, index] { (m_presenter.*o.click)(index); });
        for (const auto& b : buttons)
            if (name == b.name)
                connect(static_cast<QPushButton*>(placed.widget), &QPushButton::clicked, this,
                        [this, b] { (m_presenter.*b.click)(); });
        if (arrayName(name) == "cmdDefaultButton")
            connect(static_cast<QPushButton*>(placed.widget), &QPushButton::clicked, this,
                    [this, index] { m_presenter.cmdDefaultButtonClick(index); });
    }
    // Any change of the box's value is a Click.
    connect(static_cast<QCheckBox*>(control("chkOmitDefault")), &QCheckBox::toggled, this,
            [this] { m_presenter.chkOmitDefaultClick(); });

    for (QAction* action : m_menuActions) {
        const std::string name = action->objectName().toStdString();
        connect(action, &QAction::triggered, this, [this, name] { m_presenter.menuClick(name); });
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

void frmMsgMain::ShowCall(const codegen::CallReading& read) { m_presenter.ShowCall(read); }

void frmMsgMain::setCopyTarget(presenter::CopyTarget* target) {
    m_presenter.setCopyTarget(target);
}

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
            m_presenter.FormResize(minimized);
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FormBuilder::applyDesignGeometry(*this, m_controls);
    }
}

void frmMsgMain::closeEvent(QCloseEvent* event) {
    event->accept();
    emit unloaded();
}

bool frmMsgMain::windowOwnsShortcut(const QKeyEvent* key) const {
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key->key())));
    const auto same = [&pressed](const QKeySequence& s) {
        return !s.isEmpty() && s.matches(pressed) == QKeySequence::ExactMatch;
    };
    const QList<QAction*> onBar = menuBar()->actions();
    for (QAction* action : m_menuActions) {
        if (std::any_of(action->shortcuts().cbegin(), action->shortcuts().cend(), same))
            return true;
        if (onBar.contains(action) && same(QKeySequence::mnemonic(action->text()))) return true;
    }
    return std::any_of(m_controls.cbegin(), m_controls.cend(), [&same](const Placed& placed) {
        const Kind kind = placed.design->kind;
        return (kind == Kind::Label || kind == Kind::Frame || kind == Kind::CommandButton) &&
               same(QKeySequence::mnemonic(designText(placed.design->caption)));
    });
}

bool frmMsgMain::accessKey(QWidget* control) {
    for (const auto& placed : m_controls) {
        if (placed.widget != control) continue;
        if (placed.design->kind == Kind::CommandButton) {
            // Pressed at once, without taking the focus from the field.
            static_cast<QPushButton*>(placed.widget)->click();
            return true;
        }
        if (placed.design->kind == Kind::Label || placed.design->kind == Kind::Frame) {
            if (QWidget* next = FormBuilder::nextTabStopAfter(m_controls, placed.design->tab))
                next->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}

bool frmMsgMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The menu bar is no control: the keys it takes in its keyboard mode
    // (Esc leaves the menu) are not the window's.
    if (widget == menuBar()) return false;
    // Each key once, at the control that has the focus (events that the
    // control passes on to its parents come here again).
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : widget != this) return false;
    return previewKey(widget, static_cast<QKeyEvent*>(event));
}

bool frmMsgMain::previewKey(QWidget* receiver, QKeyEvent* key) {
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        for (const auto& placed : m_controls)
            if (placed.widget == receiver) m_presenter.ControlHelp(placed.design->name);
        return true;
    }
    // The window sees the key first; the control still gets it.
    if (key->key() == Qt::Key_Escape) m_presenter.FormKeyDown(presenter::vbKeyEscape, 0);
    return false;
}

bool frmMsgMain::fieldKeyPress(QWidget* field, QKeyEvent* key) {
    const int index = fieldIndex(field);
    const QString typed = key->text();
    const Qt::KeyboardModifiers held =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool character =
        !typed.isEmpty() && typed.front().unicode() >= 0x20 && typed.front().unicode() != 0x7f;
    // An Alt key that reaches a field is no access key of the window: it does
    // nothing, where a line edit would type its letter. Ctrl+Alt stays a
    // typed character, since some desktops report AltGr so.
    if (character && held == Qt::AltModifier) return true;
    // Only typed characters go to the handler; editing keys and Ctrl
    // shortcuts (Ctrl+V, arrows, Delete) pass, so a number can still be
    // pasted. A line edit inserts the text of a key held with Meta or
    // Ctrl+Alt (AltGr) too, so those are typed characters like any other.
    if (!character || held == Qt::ControlModifier) return false;
    return m_presenter.txtSettingKeyPress(index, typed.front().unicode()) == 0;  // swallowed
}

void frmMsgMain::controlFocusIn(QWidget* control, Qt::FocusReason reason) {
    focusEntered(control, reason);
}

void frmMsgMain::controlFocusOut(QWidget* control, Qt::FocusReason reason) {
    focusLeft(control, reason);
}

void frmMsgMain::focusEntered(QWidget* widget, Qt::FocusReason reason) {
    if (isActivationChange(reason) && widget == m_focusOwner) return;  // the focus came back
    // The focus moved while the window was inactive (a handler moved it while
    // a box was open): the control that had it has lost it only now.
    QPointer<QWidget> previous = m_focusOwner;
    m_focusOwner = widget;
    if (previous && previous != widget) {
        const int lost = fieldIndex(previous);
        if (lost >= 0) m_presenter.txtSettingLostFocus(lost);
    }
    if (m_focusOwner != widget) return;  // that handler moved the focus on
    const int index = fieldIndex(widget);
    if (index >= 0) m_presenter.txtSettingGotFocus(index);
}

void frmMsgMain::focusLeft(QWidget* widget, Qt::FocusReason reason) {
    if (isActivationChange(reason) || widget != m_focusOwner) return;
    m_focusOwner = nullptr;
    const int index = fieldIndex(widget);
    if (index >= 0) m_presenter.txtSettingLostFocus(index);
}

}  // namespace ui
