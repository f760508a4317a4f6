/*
 * Builds a message box from a model and turns the user's input into the actions the model decides.
 * The constructor lays out icon, text and buttons once, then sets a filter on the whole
 * application, which the destructor takes off. Key presses come through eventFilter and clicks
 * through the buttons' handlers; each asks the model for an action and hands it to act. The close
 * button goes through closeEvent and reject instead. Both routes store the code in m_answer before
 * the dialog finishes, so that answer() can be read afterwards.
 */
#include "MessageBoxWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "QtBoxes.h"
#include "QtConvert.h"

namespace platform {

namespace {

// Windows 10's message box at 96 dots per inch, in pixels.
constexpr int kPanelMargin = 24;   // around the icon and the text
constexpr int kIconGap = 12;       // between the icon and the text
constexpr int kBandMargin = 11;    // around the buttons on the band
constexpr int kButtonGap = 8;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kTitleBar = 31;
const QColor kPanelColour(0xff, 0xff, 0xff);
const QColor kBandColour(0xf0, 0xf0, 0xf0);

// Information shares the default branch with any value not named here. The constructor skips the
// call for Icon::None, which would otherwise show the information picture.
QStyle::StandardPixmap pixmapOf(codegen::Icon icon) {
    switch (icon) {
        case codegen::Icon::Critical: return QStyle::SP_MessageBoxCritical;
        case codegen::Icon::Question: return QStyle::SP_MessageBoxQuestion;
        case codegen::Icon::Exclamation: return QStyle::SP_MessageBoxWarning;
        default: return QStyle::SP_MessageBoxInformation;
    }
}

// Ties the icon's label to accessibleBox, which knows it by this object name; both must use the
// same constant.
const char* const kIconName = "msgbox_icon";

// The box is an alert, named by its title, as the platform's own box is; its
// icon is read as a label, so that a screen reader says what it means with
// the box's text (it reads an alert's labels, not its pictures).
QAccessibleInterface* accessibleBox(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (className == QLatin1String("platform::MessageBoxWindow"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    if (className == QLatin1String("QLabel") && widget->objectName() == QLatin1String(kIconName) &&
        qobject_cast<MessageBoxWindow*>(widget->window()) != nullptr)
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    // Null leaves the object to Qt's other accessibility factories, so the remaining widgets of
    // the program keep their usual interfaces.
    return nullptr;
}

QWidget* band(QWidget* parent, const QColor& colour) {
    auto* widget = new QWidget(parent);
    // A plain child widget does not paint its own background unless told to; without this the
    // palette's Window colour set below would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(const presenter::MessageBoxModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    // The factory serves the whole process, so a static initialiser installs it with the first box
    // and later boxes do not add it again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&accessibleBox);
        return true;
    }();
    static_cast<void>(factoryInstalled);

    setWindowTitle(toQString(m_model.title()));
    // Windows' colours, whatever the desktop's theme: black on white and grey.
    setPalette(QPalette(kBandColour));
    const codegen::DecodedStyle& style = m_model.style();
    if (style.rtlReading) setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the window at the layout's size hint, so the user cannot resize it and the line breaks
    // computed below stay right.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* panel = band(this, kPanelColour);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    panelLayout->setSpacing(kIconGap);
    int iconWidth = 0;
    if (m_model.icon() != codegen::Icon::None) {
        auto* icon = new QLabel(panel);
        icon->setObjectName(QString::fromLatin1(kIconName));
        const int size = this->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        m_iconPixmap =
            this->style()->standardIcon(pixmapOf(m_model.icon()), nullptr, this).pixmap(size, size);
        icon->setPixmap(m_iconPixmap);
        icon->setAccessibleName(toQString(m_model.iconMeaning()));
        icon->setAlignment(Qt::AlignTop);
        panelLayout->addWidget(icon, 0, Qt::AlignTop);
        iconWidth = size + kIconGap;
    }
    m_text = new QLabel(panel);
    m_text->setObjectName(QStringLiteral("msgbox_text"));
    // Without a fixed format QLabel guesses, and a prompt that looks like HTML would be rendered
    // instead of shown as typed.
    m_text->setTextFormat(Qt::PlainText);
    // The model has already broken the lines; a second wrapping by the label could break them
    // elsewhere.
    m_text->setWordWrap(false);
    const FontMeasure measure(m_text->font());
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen the rectangle is empty, and the model gets a work area of 0 by 0.
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect();
    presenter::BoxRoom room;
    room.workWidth = work.width();
    room.workHeight = work.height();
    room.lineHeight = QFontMetrics(m_text->font()).lineSpacing();
    // Width and height the text cannot use. With a 32 pixel icon, iconWidth is 32 + 12 = 44 and
    // besideText 48 + 44 = 92; without an icon it is 48. aroundText is 31 + 48 + 22 + 26 = 127.
    room.besideText = 2 * kPanelMargin + iconWidth;
    room.aroundText = kTitleBar + 2 * kPanelMargin + 2 * kBandMargin + kButtonHeight;
    const presenter::WrappedText wrapped = m_model.wrap(measure, room);
    QStringList lines;
    for (const std::u16string& line : wrapped.lines) lines << toQString(line);
    m_text->setText(lines.join(QLatin1Char('\n')));
    m_text->setAccessibleName(toQString(m_model.readableText()));
    // AlignAbsolute keeps the text on the right even in a right-to-left box, where Qt would
    // otherwise mirror AlignRight to the left.
    if (style.right) m_text->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    panelLayout->addWidget(m_text, 1);
    layout->addWidget(panel);

    QWidget* buttonBand = band(this, kBandColour);
    auto* bandLayout = new QHBoxLayout(buttonBand);
    bandLayout->setContentsMargins(kBandMargin, kBandMargin, kBandMargin, kBandMargin);
    bandLayout->setSpacing(kButtonGap);
    // The stretch takes the spare width and pushes the buttons to the end of the band: the right,
    // or the left when the layout is mirrored.
    bandLayout->addStretch(1);
    const auto& buttons = m_model.buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(toQString(buttons[i].caption), buttonBand);
        // Only a minimum, so a long caption can still widen its button.
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        button->setAutoDefault(true);
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, index] {
            act(m_model.answerClick(index));
        });
        bandLayout->addWidget(button);
        m_buttons.push_back(button);
    }
    layout->addWidget(buttonBand);

    if (!m_model.escapeAnswer()) {
        // A box without a way out has no close button. Without the customize
        // hint the window manager draws its default decoration, close included.
        setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    }
    // The model's index must lie within the buttons just made, as at() does not accept any other.
    QPushButton* focused = m_buttons.at(m_model.defaultButton());
    focused->setDefault(true);
    focused->setFocus(Qt::OtherFocusReason);
    // The keys of the whole program come here first while the box is open: a
    // shortcut of the program, or its key preview, must not take them.
    qApp->installEventFilter(this);
}

// Runs while the model and the button list still exist, so no key reaches the filter once they are
// being destroyed.
MessageBoxWindow::~MessageBoxWindow() { qApp->removeEventFilter(this); }

QList<QAbstractButton*> MessageBoxWindow::buttons() const {
    QList<QAbstractButton*> list;
    for (QPushButton* button : m_buttons) list.push_back(button);
    return list;
}

QString MessageBoxWindow::text() const { return m_text->text(); }

int MessageBoxWindow::answer() const {
    // 0 stands for "not answered yet", which is why a stored code counts only when it differs from
    // 0.
    if (m_answer != 0) return m_answer;
    return m_model.escapeAnswer().value_or(m_model.buttons().front().code);
}

int MessageBoxWindow::focusedButton() const {
    return focusedButtonOf(m_buttons, presenter::MessageBoxModel::kField);
}

bool MessageBoxWindow::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* key = boxKeyEventOf(this, watched, event);
    if (key == nullptr) return false;
    // Claimed from every shortcut, then answered here alone.
    key->accept();
    // One keystroke can arrive twice, first as ShortcutOverride and then as KeyPress. Both are
    // consumed, but only the second acts, so a key never answers twice.
    if (key->type() == QEvent::KeyPress) act(m_model.answerKey(boxKeyOf(*key), focusedButton()));
    return true;
}

void MessageBoxWindow::act(const presenter::BoxAction& action) {
    switch (action.kind) {
        case presenter::BoxAction::Answer:
            m_answer = action.code;
            if (action.button >= 0 && action.button < m_buttons.size())
                m_clicked = m_buttons[action.button];
            // The dialog result is Accepted whichever button was chosen, Cancel included; callers
            // tell them apart by answer() or clickedButton().
            done(QDialog::Accepted);
            break;
        case presenter::BoxAction::Help:
            if (onHelp) onHelp();
            break;
        case presenter::BoxAction::Copy:
            if (onCopy) onCopy();
            break;
        case presenter::BoxAction::Focus:
            if (action.button >= 0 && action.button < m_buttons.size())
                m_buttons[action.button]->setFocus(Qt::TabFocusReason);
            break;
        case presenter::BoxAction::Nothing:
        case presenter::BoxAction::PassOn:
            break;
    }
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the box open when the model has no answer for closing.
    if (m_model.answerClose().kind != presenter::BoxAction::Answer) {
        event->ignore();
        return;
    }
    // Closing rejects the box, which answers as the model says.
    QDialog::closeEvent(event);
}

// QDialog::closeEvent calls this for a visible box. Without an answer from the model the base
// class is not called and the box stays open. m_clicked is left alone, so clickedButton() stays
// null after a close.
void MessageBoxWindow::reject() {
    const presenter::BoxAction action = m_model.answerClose();
    if (action.kind == presenter::BoxAction::Answer) {
        m_answer = action.code;
        QDialog::reject();
    }
}

}  // namespace platform
