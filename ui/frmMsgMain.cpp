#include "frmMsgMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "presenter/FormDesign.h"
#include "MessageBoxIcons.h"
#include "presenter/ShellActions.h"
#include "codegen/Declaration.h"
#include "codegen/HelpContext.h"
#include "codegen/TextConversion.h"
#include "WidgetRoutines.h"
#include "general/modGeneral.h"
#include "platform/qt/QtConvert.h"

namespace ui {

namespace {

using design::Kind;

QString toQ(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
QString toQ(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::u16string toU16(const QString& text) { return text.toStdU16String(); }

QStyle::StandardPixmap standardPixmap(design::Picture picture) {
    switch (picture) {
        case design::Picture::Information:
            return QStyle::SP_MessageBoxInformation;
        case design::Picture::Exclamation:
            return QStyle::SP_MessageBoxWarning;
        case design::Picture::Question:
            return QStyle::SP_MessageBoxQuestion;
        case design::Picture::Critical:
            return QStyle::SP_MessageBoxCritical;
        case design::Picture::None:
            break;
    }
    return QStyle::SP_CustomBase;
}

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

// The part of a control that shows something: check boxes, options and labels
// draw their indicator and caption at the left, centred vertically.
QRect contentRect(const design::Control& c, const QWidget* w) {
    const QRect r = w->geometry();
    switch (c.kind) {
        case Kind::Option:
        case Kind::CheckBox:
        case Kind::Label: {
            const QSize hint = w->sizeHint();
            const int h = std::min(r.height(), hint.height());
            return {r.left(), r.top() + (r.height() - h) / 2, std::min(r.width(), hint.width()), h};
        }
        case Kind::Image: {
            const QSize pic(32, 32);
            return {r.left() + (r.width() - pic.width()) / 2,
                    r.top() + (r.height() - pic.height()) / 2, pic.width(), pic.height()};
        }
        default:
            return r;
    }
}

// What a control needs to show its caption whole.
QSize neededSize(const design::Control& c, const QWidget* w) {
    switch (c.kind) {
        case Kind::Frame:
            return w->minimumSizeHint();
        case Kind::TextBox:
            return {0, w->sizeHint().height()};
        case Kind::MultiLineTextBox: {
            const QFontMetrics fm(w->font());
            return {0, 2 * fm.lineSpacing()};
        }
        case Kind::Image:
            return {32, 32};
        default:
            return w->sizeHint();
    }
}

constexpr int kFatalExitCode = 1;

// A push button as wide as its caption needs: the style's minimum width for
// dialog buttons ("OK", "Cancel") would make the "..." button four times too wide.
class CaptionSizedButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    [[nodiscard]] QSize sizeHint() const override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        option.text.clear();
        return style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, this);
    }
};

// 60 characters: the words with 19 blanks before and 16 after.
std::u16string defaultButtonPrompt() {
    return std::u16string(19, u' ') + u"Choose the default button" + std::u16string(16, u' ');
}

}  // namespace

frmMsgMain::frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
                       QWidget* parent)
    : QMainWindow(parent), m_setting(setting), m_services(services) {
    setObjectName(toQ(design::kWindowName));
    setWindowTitle(toQ(design::kWindowCaption));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(messageBoxIcon(*style(), QStyle::SP_MessageBoxInformation));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    buildControls();
    buildMenu();
    connectHandlers();
    m_built = true;
    applyDesignGeometry();
    // Where the design put it; start-up centres it before showing it.
    move(static_cast<int>(std::lround(design::kWindowLeft / design::kTwipsPerPixel)),
         static_cast<int>(std::lround(design::kWindowTop / design::kTwipsPerPixel)));

    m_txtSetting[0]->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

frmMsgMain::~frmMsgMain() {
    if (qApp) qApp->removeEventFilter(this);
}

void frmMsgMain::setShellActions(presenter::ShellActions* shell) { m_shell = shell; }

// ---------------------------------------------------------------------------
// Building the window from its design

QWidget* frmMsgMain::control(std::string_view name) const {
    for (const auto& placed : m_controls)
        if (placed.design->name == name) return placed.widget;
    return nullptr;
}

void frmMsgMain::buildControls() {
    QWidget* client = centralWidget();
    for (const auto& c : design::kControls) {
        QWidget* parent = c.container.empty() ? client : control(c.container);
        Q_ASSERT(parent);
        const QString caption = toQ(c.caption);
        QWidget* w = nullptr;
        switch (c.kind) {
            case Kind::Label: {
                auto* label = new QLabel(caption, parent);
                label->setAutoFillBackground(false);
                w = label;
                break;
            }
            case Kind::TextBox: {
                auto* edit = new QLineEdit(caption, parent);
                edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
                w = edit;
                break;
            }
            case Kind::MultiLineTextBox: {
                auto* edit = new QPlainTextEdit(caption, parent);
                edit->setTabChangesFocus(true);
                edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                w = edit;
                break;
            }
            case Kind::Frame:
                w = new QGroupBox(caption, parent);
                break;
            case Kind::CommandButton: {
                auto* button = c.name == "cmdBrowse" ? new CaptionSizedButton(caption, parent)
                                                     : new QPushButton(caption, parent);
                // Enter presses the focused button, as on every desktop; no
                // button is pressed by Enter from a field (no default button).
                button->setAutoDefault(true);
                w = button;
                break;
            }
            case Kind::CheckBox: {
                auto* box = new QCheckBox(caption, parent);
                box->setChecked(c.value == 1);
                w = box;
                break;
            }
            case Kind::Option: {
                auto* option = new QRadioButton(caption, parent);
                option->setChecked(c.value == 1);
                w = option;
                break;
            }
            case Kind::Image: {
                auto* image = new QLabel(parent);
                image->setPixmap(
                    messageBoxIcon(*style(), standardPixmap(c.picture)).pixmap(32, 32));
                image->setAlignment(Qt::AlignCenter);
                image->setAttribute(Qt::WA_TransparentForMouseEvents);
                w = image;
                break;
            }
        }
        w->setObjectName(toQ(c.name));
        w->setEnabled(c.enabled);
        if (c.tab == design::kNoTab || c.kind == Kind::Label || c.kind == Kind::Frame)
            w->setFocusPolicy(Qt::NoFocus);
        m_controls.push_back({&c, w});

        const std::string_view array = arrayName(c.name);
        const int index = arrayIndex(c.name);
        if (array == "txtSetting") {
            m_txtSetting[index] = w;
            if (c.kind == Kind::MultiLineTextBox)
                m_txtMessage = static_cast<QPlainTextEdit*>(w);
            else
                m_txtLine[index] = static_cast<QLineEdit*>(w);
        } else if (array == "optIcon") {
            m_optIcon[index] = static_cast<QRadioButton*>(w);
        } else if (array == "optButton") {
            m_optButton[index] = static_cast<QRadioButton*>(w);
        } else if (array == "optModalState") {
            m_optModalState[index] = static_cast<QRadioButton*>(w);
        } else if (array == "optPasteSettings") {
            m_optPasteSettings[index] = static_cast<QRadioButton*>(w);
        } else if (array == "cmdDefaultButton") {
            m_cmdDefaultButton[index] = static_cast<QPushButton*>(w);
        }
    }
    m_cmdBrowse = static_cast<QPushButton*>(control("cmdBrowse"));
    m_cmdShow = static_cast<QPushButton*>(control("cmdShow"));
    m_cmdPaste = static_cast<QPushButton*>(control("cmdPaste"));
    m_cmdReset = static_cast<QPushButton*>(control("cmdReset"));
    m_chkESCMinimize = static_cast<QCheckBox*>(control("chkESCMinimize"));
    m_chkAutoPaste = static_cast<QCheckBox*>(control("chkAutoPaste"));
    m_chkAfterPaste = static_cast<QCheckBox*>(control("chkAfterPaste"));
    m_chkOmitDefault = static_cast<QCheckBox*>(control("chkOmitDefault"));

    // The browse button's caption is bold; everything else keeps the font.
    QFont bold;
    bold.setBold(true);
    m_cmdBrowse->setFont(bold);

    // Labels and frames hand their access key to the next stop (eventFilter).
    for (const auto& placed : m_controls) {
        if (placed.design->kind == Kind::Label) {
            auto* label = static_cast<QLabel*>(placed.widget);
            if (QWidget* next = nextTabStopAfter(placed.design->tab)) label->setBuddy(next);
        }
    }

    // An option group is one stop of the tab order: only its selected option
    // takes the focus by Tab; the arrow keys move inside the group.
    for (const auto& placed : m_controls) {
        if (placed.design->kind != Kind::Option) continue;
        auto* option = static_cast<QRadioButton*>(placed.widget);
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        connect(option, &QRadioButton::toggled, option, [option](bool checked) {
            option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        });
    }

    // The tab order of the design.
    std::vector<Placed> stops;
    for (const auto& placed : m_controls)
        if (placed.design->tab != design::kNoTab && placed.widget->focusPolicy() != Qt::NoFocus)
            stops.push_back(placed);
    std::sort(stops.begin(), stops.end(),
              [](const Placed& a, const Placed& b) { return a.design->tab < b.design->tab; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].widget, stops[i].widget);
}

QWidget* frmMsgMain::nextTabStopAfter(int tabPlace) const {
    // The controls that can take the focus, from the place after `tabPlace`
    // round to the start; an option group is entered at its selected option.
    std::vector<Placed> ordered;
    for (const auto& placed : m_controls)
        if (placed.design->tab != design::kNoTab) ordered.push_back(placed);
    std::sort(ordered.begin(), ordered.end(),
              [](const Placed& a, const Placed& b) { return a.design->tab < b.design->tab; });
    const auto start = std::find_if(ordered.begin(), ordered.end(), [tabPlace](const Placed& p) {
        return p.design->tab > tabPlace;
    });
    std::rotate(ordered.begin(), start, ordered.end());
    for (const auto& placed : ordered) {
        QWidget* w = placed.widget;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()) continue;
        if (placed.design->kind == Kind::Frame || placed.design->kind == Kind::Label) continue;
        return w;
    }
    return nullptr;
}

void frmMsgMain::buildMenu() {
    QMenu* dropDown = nullptr;
    for (const auto& item : design::kMenu) {
        const QString caption = toQ(item.caption);
        QAction* action = nullptr;
        switch (item.place) {
            case design::MenuPlace::BarCommand:
                action = new QAction(caption, this);
                menuBar()->addAction(action);
                break;
            case design::MenuPlace::BarMenu:
                dropDown = new QMenu(caption, menuBar());
                dropDown->setObjectName(toQ(item.name));
                action = dropDown->menuAction();
                menuBar()->addMenu(dropDown);
                break;
            case design::MenuPlace::InMenu:
                action = new QAction(caption, this);
                dropDown->addAction(action);
                break;
            case design::MenuPlace::Separator:
                action = new QAction(this);
                action->setSeparator(true);
                dropDown->addAction(action);
                break;
        }
        action->setObjectName(toQ(item.name));
        if (!item.shortcut.empty()) {
            action->setShortcut(QKeySequence(toQ(item.shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);  // the shortcut works while the menu is closed
        }
        m_menuActions.push_back(action);
    }
}

void frmMsgMain::applyDesignGeometry() {
    // Twips to pixels the way dialog units work: the design's 6 x 13 pixel
    // character cell against this font's average character and line height.
    const QFontMetricsF fm(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    double sx = fm.horizontalAdvance(alphabet) / alphabet.size() / design::kDesignCharWidth /
                design::kTwipsPerPixel;
    double sy = fm.height() / design::kDesignCharHeight / design::kTwipsPerPixel;

    // Edges are scaled, not sizes, so that controls that touch in the design
    // touch and do not overlap once rounded.
    const auto scaled = [&](const design::Control& c) {
        const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
        return QRect(QPoint(px(c.left * sx), px(c.top * sy)),
                     QPoint(px((c.left + c.width) * sx) - 1, px((c.top + c.height) * sy) - 1));
    };

    // A control too small for its caption grows to fit it (to the right, and
    // around its middle in height); when growing makes it collide with its
    // neighbours or leave its container, the whole design is scaled up.
    for (int attempt = 0; attempt < 200; ++attempt) {
        for (const auto& placed : m_controls) {
            const design::Control& c = *placed.design;
            QRect r = scaled(c);
            if (c.kind == Kind::Label) {
                r.setSize(placed.widget->sizeHint());
            } else {
                const QSize need = neededSize(c, placed.widget);
                if (need.width() > r.width()) r.setWidth(need.width());
                if (need.height() > r.height()) {
                    r.moveTop(r.top() - (need.height() - r.height()) / 2);
                    r.setHeight(need.height());
                }
            }
            placed.widget->setGeometry(r);
        }
        const QSize client(static_cast<int>(std::lround(design::kClientWidth * sx)),
                           static_cast<int>(std::lround(design::kClientHeight * sy)));

        bool growX = false;
        bool growY = false;
        for (const auto& placed : m_controls) {
            const design::Control& c = *placed.design;
            const QRect content = contentRect(c, placed.widget);
            QRect room(QPoint(0, 0), client);
            if (!c.container.empty()) room = control(c.container)->contentsRect();
            if (content.left() < room.left() || content.right() > room.right()) growX = true;
            if (content.top() < room.top() || content.bottom() > room.bottom()) growY = true;
            for (const auto& other : m_controls) {
                if (&other == &placed || other.design->container != c.container) continue;
                const QRect overlap = content & contentRect(*other.design, other.widget);
                if (overlap.isEmpty()) continue;
                (overlap.width() < overlap.height() ? growX : growY) = true;
            }
        }
        if (!growX && !growY) {
            centralWidget()->setFixedSize(client);
            break;
        }
        if (growX) sx *= 1.02;
        if (growY) sy *= 1.02;
        centralWidget()->setFixedSize(static_cast<int>(std::lround(design::kClientWidth * sx)),
                                      static_cast<int>(std::lround(design::kClientHeight * sy)));
    }
    const QSize client = centralWidget()->size();
    setFixedSize(client.width(), client.height() + menuBar()->sizeHint().height());
}

// ---------------------------------------------------------------------------
// Events

void frmMsgMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (!m_built) return;
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // One Resize per minimising, however it came: the platform may report
        // a state the window has already taken.
        if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) formResize();
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        applyDesignGeometry();
    }
}

void frmMsgMain::closeEvent(QCloseEvent* event) {
    event->accept();
    emit unloaded();
}

int frmMsgMain::fieldIndex(const QObject* object) const {
    for (int i = 0; i < 4; ++i)
        if (m_txtSetting[i] == object) return i;
    return -1;
}

bool frmMsgMain::ownsShortcut(const QKeyEvent* key) const {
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
               same(QKeySequence::mnemonic(toQ(placed.design->caption)));
    });
}

bool frmMsgMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    // Access keys of labels, frames and command buttons.
    if (type == QEvent::Shortcut) {
        for (const auto& placed : m_controls) {
            if (placed.widget != watched) continue;
            if (placed.design->kind == Kind::CommandButton) {
                // Pressed at once, without taking the focus from the field.
                static_cast<QPushButton*>(placed.widget)->click();
                return true;
            }
            if (placed.design->kind == Kind::Label || placed.design->kind == Kind::Frame) {
                if (QWidget* next = nextTabStopAfter(placed.design->tab))
                    next->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
        return false;
    }

    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::FocusIn &&
        type != QEvent::FocusOut)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    // The menu bar is no control: its focus is the menu's keyboard mode, and
    // the keys it takes there (Esc leaves the menu) are not the window's.
    if (widget == menuBar()) return false;

    switch (type) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // A field finishes its own focus handling first (a line edit drops
            // its selection on leaving), so that what the handlers do to it
            // (select all, take the focus back) stands.
            const bool field = fieldIndex(widget) >= 0;
            if (field) static_cast<QObject*>(widget)->event(event);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (type == QEvent::FocusIn)
                focusEntered(widget, reason);
            else
                focusLeft(widget, reason);
            return field;
        }
        case QEvent::ShortcutOverride:
            // A text field would take Ctrl+A (select all) and could take Alt
            // keys; the window's own shortcuts and access keys win.
            if (widget == QApplication::focusWidget() &&
                ownsShortcut(static_cast<QKeyEvent*>(event))) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            // Each key once, at the control that has the focus (events that
            // the control passes on to its parents come here again).
            QWidget* focus = QApplication::focusWidget();
            if (focus ? widget != focus : widget != this) return false;
            return previewKey(widget, static_cast<QKeyEvent*>(event));
        }
        default:
            return false;
    }
}

bool frmMsgMain::previewKey(QWidget* receiver, QKeyEvent* key) {
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        for (const auto& placed : m_controls) {
            if (placed.widget == receiver && placed.design->helpContext != 0) {
                showHelpTopic(placed.design->helpContext);
                break;
            }
        }
        return true;
    }
    // The window sees the key first; the control still gets it.
    if (key->key() == Qt::Key_Escape) formKeyDown(27);

    const int index = fieldIndex(receiver);
    if (index >= 0) return txtSettingKeyPress(index, key);
    return false;
}

void frmMsgMain::focusEntered(QWidget* widget, Qt::FocusReason reason) {
    if (isActivationChange(reason) && widget == m_focusOwner) return;  // the focus came back
    // The focus moved while the window was inactive (a handler moved it while
    // a box was open): the control that had it has lost it only now.
    QPointer<QWidget> previous = m_focusOwner;
    m_focusOwner = widget;
    if (previous && previous != widget) {
        const int lost = fieldIndex(previous);
        if (lost >= 0) txtSettingLostFocus(lost);
    }
    if (m_focusOwner != widget) return;  // that handler moved the focus on
    const int index = fieldIndex(widget);
    if (index >= 0) txtSettingGotFocus(index);
}

void frmMsgMain::focusLeft(QWidget* widget, Qt::FocusReason reason) {
    if (isActivationChange(reason) || widget != m_focusOwner) return;
    m_focusOwner = nullptr;
    const int index = fieldIndex(widget);
    if (index >= 0) txtSettingLostFocus(index);
}

void frmMsgMain::connectHandlers() {
    for (int i = 0; i < static_cast<int>(m_optIcon.size()); ++i)
        connect(m_optIcon[i], &QRadioButton::clicked, this, [this, i] { optIconClick(i); });
    for (int i = 0; i < static_cast<int>(m_optButton.size()); ++i)
        connect(m_optButton[i], &QRadioButton::clicked, this, [this, i] { optButtonClick(i); });
    for (int i = 0; i < static_cast<int>(m_optModalState.size()); ++i)
        connect(m_optModalState[i], &QRadioButton::clicked, this,
                [this, i] { optModalStateClick(i); });
    for (int i = 0; i < static_cast<int>(m_optPasteSettings.size()); ++i)
        connect(m_optPasteSettings[i], &QRadioButton::clicked, this,
                [this, i] { optPasteSettingsClick(i); });
    // Any change of the box's value is a Click.
    connect(m_chkOmitDefault, &QCheckBox::toggled, this, [this] { chkOmitDefaultClick(); });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowseClick(); });
    connect(m_cmdReset, &QPushButton::clicked, this, [this] { cmdResetClick(); });
    connect(m_cmdShow, &QPushButton::clicked, this, [this] { cmdShowClick(); });
    connect(m_cmdPaste, &QPushButton::clicked, this, [this] { cmdPasteClick(); });
    for (int i = 0; i < static_cast<int>(m_cmdDefaultButton.size()); ++i)
        if (m_cmdDefaultButton[i])
            connect(m_cmdDefaultButton[i], &QPushButton::clicked, this,
                    [this, i] { cmdDefaultButtonClick(i); });

    const auto menu = [this](std::string_view name) {
        return findChild<QAction*>(toQ(name), Qt::FindDirectChildrenOnly);
    };
    connect(menu("mnuExitProgram"), &QAction::triggered, this, [this] {
        if (m_shell && m_shell->confirmExit()) close();
    });
    connect(menu("mnuBugReport"), &QAction::triggered, this, [this] {
        if (m_shell) m_shell->bugReport();
    });
    connect(menu("mnuHelOverview"), &QAction::triggered, this, [this] {
        if (m_shell) m_shell->helpContents();
    });
    connect(menu("mnuHelAuthorInfo"), &QAction::triggered, this,
            [this] { showHelpTopic(design::kAuthorInfoTopic); });
    connect(menu("mnuHelCopyrightNotice"), &QAction::triggered, this,
            [this] { showHelpTopic(design::kCopyrightNoticeTopic); });
    connect(menu("mnuHelAbout"), &QAction::triggered, this, [this] {
        if (m_shell) m_shell->about();
    });
}

void frmMsgMain::showHelpTopic(int context) {
    if (m_shell) m_shell->helpTopic(context);
}

// ---------------------------------------------------------------------------
// Field texts

QString frmMsgMain::fieldText(int index) const {
    if (index != 0) return m_txtLine[index]->text();
    // The raw text keeps every character as typed (no blank for a no-break
    // space); both kinds of line break the field makes read as CR LF.
    const QString raw = m_txtMessage->document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 8);
    for (const QChar ch : raw) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            text += QStringLiteral("\r\n");
        else
            text += ch;
    }
    return text;
}

void frmMsgMain::setFieldText(int index, const QString& text) {
    if (index == 0)
        m_txtMessage->setPlainText(text);
    else
        m_txtLine[index]->setText(text);
}

// ---------------------------------------------------------------------------
// Public routines

void frmMsgMain::PasteMsgboxDeclaration() { pasteDeclaration(); }

void frmMsgMain::RestoreScrDefault() {
    m_optIcon[0]->setChecked(true);
    m_optButton[0]->setChecked(true);
    m_optModalState[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) setFieldText(i, QString());
    // The text before the disabling: a field that has the focus loses it then.
    setFieldText(3, QStringLiteral("0"));
    m_txtSetting[3]->setEnabled(false);
}

QString frmMsgMain::ConvertTextForMsgbox(const QString& text) const {
    return toQ(codegen::ConvertTextForMsgbox(toU16(text)));
}

void frmMsgMain::ChangePasteSetting() {
    // "Omit default" keeps its tick while disabled, and OmitDefault its value.
    const bool copyNumber = m_optPasteSettings[0]->isChecked();
    m_setting.CopyNumber = copyNumber ? codegen::kTrue : codegen::kFalse;
    m_chkOmitDefault->setEnabled(!copyNumber);
}

// ---------------------------------------------------------------------------
// Field and option handlers

void frmMsgMain::optIconClick(int index) {
    m_setting.MsgIcon = std::u16string(codegen::kIconNames.at(static_cast<std::size_t>(index)));
}

void frmMsgMain::optButtonClick(int index) {
    // The default button stays as it was, whatever the new set.
    m_setting.MsgButtons =
        std::u16string(codegen::kButtonNames.at(static_cast<std::size_t>(index)));
}

void frmMsgMain::optModalStateClick(int index) {
    m_setting.MsgModal = std::u16string(codegen::kModalNames.at(static_cast<std::size_t>(index)));
}

void frmMsgMain::optPasteSettingsClick(int) { ChangePasteSetting(); }

void frmMsgMain::chkOmitDefaultClick() {
    m_setting.OmitDefault = m_chkOmitDefault->isChecked() ? codegen::kTrue : codegen::kFalse;
}

void frmMsgMain::txtSettingGotFocus(int index) { SelectAllText(m_txtSetting[index]); }

bool frmMsgMain::txtSettingKeyPress(int index, QKeyEvent* key) {
    const QString typed = key->text();
    const Qt::KeyboardModifiers held =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool character =
        !typed.isEmpty() && typed.front().unicode() >= 0x20 && typed.front().unicode() != 0x7f;
    // An Alt key that reaches a field is no access key of the window: it does
    // nothing, where a line edit would type its letter. Ctrl+Alt stays a
    // typed character, since some desktops report AltGr so.
    if (character && held == Qt::AltModifier) return true;
    if (index != 3) return false;
    // Only typed characters are filtered; editing keys and Ctrl shortcuts
    // (Ctrl+V, arrows, Delete) pass, so a number can still be pasted. A line
    // edit inserts the text of a key held with Meta or Ctrl+Alt (AltGr) too,
    // so those are typed characters like any other.
    if (!character || held == Qt::ControlModifier) return false;
    const int keep = general::NumericKeyOnly(typed.front().unicode(), m_services.desktop);
    return keep == 0;  // swallowed
}

void frmMsgMain::txtSettingLostFocus(int index) {
    switch (index) {
        case 0:
            m_setting.MsgPrompt = toU16(fieldText(0));
            break;
        case 1:
            m_setting.MsgTitle = toU16(fieldText(1));
            break;
        case 2:
            m_setting.MsgHelpFile = toU16(fieldText(2));
            m_txtSetting[3]->setEnabled(!m_setting.MsgHelpFile.empty());
            break;
        case 3: {
            const std::optional<std::int32_t> context =
                codegen::ReadHelpContext(toU16(fieldText(3)));
            if (!context) {
                m_services.messageBox.show(std::u16string(codegen::kInvalidHelpContextPrompt),
                                           codegen::style::vbExclamation,
                                           std::u16string(codegen::kInvalidHelpContextTitle));
                // The text stays as typed; its field takes the focus back.
                m_txtSetting[3]->setFocus(Qt::OtherFocusReason);
                return;
            }
            m_setting.MsgHelpContext = *context;
            break;
        }
        default:
            break;
    }
}

void frmMsgMain::cmdBrowseClick() {
    platform::FileOpenRequest request;
    request.title = u"Select Help File";
    request.filter = u"All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|";
    request.filterIndex = 2;
    request.flags =
        platform::OFN_HIDEREADONLY | platform::OFN_PATHMUSTEXIST | platform::OFN_FILEMUSTEXIST;
    request.initialFileName = m_setting.MsgHelpFile;
    request.defaultExtension = u"hlp";
    const std::optional<std::u16string> chosen =
        m_services.fileDialog.getOpenFileName(request, platform::handleOf(this));
    if (!chosen) return;  // cancelled: nothing changes
    // The path as chosen: names differ by letter case here, and a lower-cased
    // path would name a file that does not exist.
    setFieldText(2, toQ(*chosen));
    m_setting.MsgHelpFile = toU16(fieldText(2));
    m_txtSetting[3]->setEnabled(true);
}

void frmMsgMain::cmdResetClick() {
    codegen::InitMsgboxSetting(m_setting);
    RestoreScrDefault();
}

void frmMsgMain::formKeyDown(int keyCode) {
    if (keyCode == 27 && m_chkESCMinimize->isChecked()) showMinimized();
}

void frmMsgMain::formResize() {
    if (isMinimized() && m_chkAutoPaste->isChecked()) cmdPasteClick();
}

// ---------------------------------------------------------------------------
// Commands

void frmMsgMain::endWithError(const std::u16string& prompt) {
    m_services.messageBox.show(prompt);
    m_services.desktop.endProgram(kFatalExitCode);
}

std::optional<codegen::StyleValue> frmMsgMain::GetMsgboxParameter() {
    const std::optional<codegen::StyleValue> style = codegen::GetMsgboxParameter(m_setting);
    if (!style) endWithError(std::u16string(codegen::kGetMsgboxParameterError));
    return style;
}

bool frmMsgMain::pasteDeclaration() {
    const std::optional<std::u16string> text = codegen::MsgboxDeclaration(m_setting);
    if (!text) {
        endWithError(std::u16string(codegen::kGetMsgboxParameterError));
        return false;
    }
    m_services.clipboard.setText(*text);
    return true;
}

void frmMsgMain::HelpFileFound(std::int16_t& stop) {
    stop = codegen::kFalse;
    if (fieldText(3).isEmpty()) {
        setFieldText(3, QStringLiteral("0"));
        m_setting.MsgHelpContext = 0;
    }
}

void frmMsgMain::HelpFileMissing(std::int16_t& stop) {
    stop = codegen::kFalse;
    const int answer = m_services.messageBox.show(
        u"The specified help file cannot be found. \r"
        u"Do you want to try to find the file or specify another file?",
        codegen::style::vbYesNo + codegen::style::vbExclamation, u"Help File Missing");
    if (answer == platform::vbYes) {
        // The command has read every field and reported a refused help
        // context already: the field it takes the focus from is not being
        // left by the user, so it runs no LostFocus (which would report the
        // refused context again and keep the focus from the help file field).
        // Already in the help file field, the focus stays as it is.
        if (m_focusOwner != m_txtSetting[2]) m_focusOwner = nullptr;
        m_txtSetting[2]->setFocus(Qt::OtherFocusReason);
        stop = codegen::kTrue;
    }
}

bool frmMsgMain::PrepareMsgbox() {
    m_setting.MsgPrompt = toU16(fieldText(0));
    m_setting.MsgTitle = toU16(fieldText(1));
    m_setting.MsgHelpFile = toU16(fieldText(2));
    if (m_setting.MsgHelpFile.empty()) {
        m_txtSetting[3]->setEnabled(false);
        return true;
    }
    m_txtSetting[3]->setEnabled(true);
    const std::optional<std::int32_t> context = codegen::ReadHelpContext(toU16(fieldText(3)));
    if (context) {
        m_setting.MsgHelpContext = *context;
    } else {
        // Reported, and the command goes on with the last accepted number.
        m_services.messageBox.show(std::u16string(codegen::kInvalidHelpContextPrompt),
                                   codegen::style::vbExclamation,
                                   std::u16string(codegen::kInvalidHelpContextTitle));
        m_txtSetting[3]->setFocus(Qt::OtherFocusReason);
    }
    std::int16_t stop = codegen::kFalse;
    if (general::FileExists(m_setting.MsgHelpFile, m_services.files))
        HelpFileFound(stop);
    else
        HelpFileMissing(stop);
    return stop == codegen::kFalse;
}

void frmMsgMain::cmdShowClick() {
    if (!PrepareMsgbox()) return;
    const std::optional<codegen::StyleValue> style = GetMsgboxParameter();
    if (!style) return;
    m_services.messageBox.show(m_setting.MsgPrompt, *style, m_setting.MsgTitle,
                               m_setting.MsgHelpFile, m_setting.MsgHelpContext);
}

void frmMsgMain::cmdPasteClick() {
    if (!PrepareMsgbox()) return;
    if (!pasteDeclaration()) return;
    if (m_chkAfterPaste->isChecked())
        m_services.messageBox.show(u"Message box declaration copied to clipboard.",
                                   codegen::style::vbInformation, u"Paste Declaration");
}

void frmMsgMain::cmdDefaultButtonClick(int) {
    const std::optional<codegen::StyleValue> style = GetMsgboxParameter();
    if (!style) return;
    // The trial box has the set, the current default and the modality; no icon.
    const int trial = *style - codegen::IconStyleValue(m_setting.MsgIcon);
    const int answer = m_services.messageBox.show(defaultButtonPrompt(), trial, u"Default Button");
    const std::optional<int> position =
        codegen::DefaultButtonOfAnswer(codegen::DecodeStyle(*style).buttons, answer);
    if (!position) {
        endWithError(u"Error in frmMsgMain.cmdDefaultButton.click");
        return;
    }
    m_setting.MsgDefaultButton =
        std::u16string(codegen::kDefaultButtonNames.at(static_cast<std::size_t>(*position - 1)));
}

}  // namespace ui
