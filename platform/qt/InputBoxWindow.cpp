#include "InputBoxWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <limits>

#include "QtBoxes.h"
#include "QtConvert.h"

namespace platform {

namespace {

QRect toQRect(const presenter::PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

// The room on the screen the box opens on, in the coordinates the model
// counts X and Y in: from that screen's top-left corner. The frame is the
// box's own (`own`) where the platform knows it before the box is shown,
// else the one the window manager gave the window under the box; without
// either the box is laid out as if it had none.
presenter::InputBoxRoom roomOf(const QScreen* screen, const QFont& font, const QMargins& own,
                               const QWidget* under) {
    presenter::InputBoxRoom room;
    const QFontMetrics metrics(font);
    // Windows' base units: the average width of the letters, and the height.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    room.baseUnitX = std::max((letters / 26 + 1) / 2, 1);
    room.baseUnitY = std::max(metrics.height(), 1);
    room.lineHeight = std::max(metrics.lineSpacing(), 1);
    if (screen != nullptr) {
        const QRect whole = screen->geometry();
        room.screenWidth = whole.width();
        room.screenHeight = whole.height();
        const QRect work = screen->availableGeometry().translated(-whole.topLeft());
        room.workArea = {work.left(), work.top(), work.width(), work.height()};
        room.pixelsPerTwipX = screen->logicalDotsPerInchX() / 1440.0;
        room.pixelsPerTwipY = screen->logicalDotsPerInchY() / 1440.0;
    }
    QMargins frame = own;
    if (frame.isNull() && under != nullptr && under->isVisible()) {
        const QRect outside = under->frameGeometry();
        const QRect inside = under->geometry();
        frame = {inside.left() - outside.left(), inside.top() - outside.top(),
                 outside.right() - inside.right(), outside.bottom() - inside.bottom()};
    }
    room.frameWidth = std::max(frame.left(), 0);
    room.titleHeight = std::max(frame.top() - room.frameWidth, 0);
    return room;
}

}  // namespace

InputBoxWindow::InputBoxWindow(const presenter::InputBoxModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setWindowTitle(toQString(m_model.title()));

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("inputbox_prompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(false);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("inputbox_field"));
    // Whatever the default text holds, the field holds all of it.
    m_field->setMaxLength(std::numeric_limits<int>::max());
    m_field->setText(toQString(m_model.defaultText()));
    // The prompt names the field, as a screen reader should say it: the
    // words, not the lines the box happens to break them into.
    m_prompt->setBuddy(m_field);
    m_field->setAccessibleName(toQString(m_model.readableText()));

    const auto& buttons = m_model.buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(toQString(buttons[i].caption), this);
        button->setObjectName(QStringLiteral("inputbox_button_%1").arg(i));
        button->setAutoDefault(false);
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, index] {
            act(m_model.answerClick(index));
        });
        m_buttons.push_back(button);
    }
    // OK is the box's default button, as VB draws it; Enter is the model's.
    m_buttons.front()->setDefault(true);
    // Tab order as the model rings it: the field, then the buttons.
    QWidget* previous = m_field;
    for (QPushButton* button : m_buttons) {
        setTabOrder(previous, button);
        previous = button;
    }

    place(QMargins());
    // The native window, made now, knows its own frame on some platforms:
    // where it differs from the one assumed, the box is placed again.
    static_cast<void>(winId());
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!frame.isNull() && frame != m_frame) place(frame);

    m_field->selectAll();
    m_field->setFocus(Qt::OtherFocusReason);
    // The keys of the whole program come here first while the box is open: a
    // shortcut of the program, or its key preview, must not take them.
    qApp->installEventFilter(this);
}

void InputBoxWindow::place(const QMargins& ownFrame) {
    const QWidget* under = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QScreen* screen = under != nullptr ? under->screen() : QGuiApplication::primaryScreen();
    const FontMeasure measure(font());
    const presenter::InputBoxRoom room = roomOf(screen, font(), ownFrame, under);
    m_frame = QMargins(room.frameWidth, room.frameWidth + room.titleHeight, room.frameWidth,
                       room.frameWidth);
    m_layout = m_model.layout(measure, room);

    QStringList lines;
    for (const std::u16string& line : m_layout.promptLines) lines << toQString(line);
    m_prompt->setText(lines.join(QLatin1Char('\n')));
    m_prompt->setGeometry(toQRect(m_layout.prompt));
    m_field->setGeometry(toQRect(m_layout.field));
    for (int i = 0; i < m_buttons.size(); ++i) {
        const presenter::PixelRect& place = i == presenter::InputBoxModel::kOk       ? m_layout.ok
                                            : i == presenter::InputBoxModel::kCancel ? m_layout.cancel
                                                                                     : *m_layout.help;
        m_buttons[i]->setGeometry(toQRect(place));
    }
    setFixedSize(m_layout.client.width, m_layout.client.height);
    // The frame's top-left corner, on the screen the box opens on.
    const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    move(origin + QPoint(m_layout.window.left, m_layout.window.top));
}

InputBoxWindow::~InputBoxWindow() { qApp->removeEventFilter(this); }

QString InputBoxWindow::promptText() const { return m_prompt->text(); }

int InputBoxWindow::focusedControl() const {
    return focusedButtonOf(m_buttons, presenter::InputBoxModel::kField);
}

bool InputBoxWindow::eventFilter(QObject* watched, QEvent* event) {
    QKeyEvent* key = boxKeyEventOf(this, watched, event);
    if (key == nullptr) return false;
    // Claimed from every shortcut of the program; the field's own keys go on
    // to it (from the window to the field, where they come by here again).
    key->accept();
    const int focused = focusedControl();
    if (key->type() == QEvent::ShortcutOverride) return focused != presenter::InputBoxModel::kField;
    const presenter::InputBoxAction action = m_model.answerKey(boxKeyOf(*key), focused);
    if (action.kind == presenter::InputBoxAction::PassOn) return false;
    act(action);
    return true;
}

void InputBoxWindow::act(const presenter::InputBoxAction& action) {
    switch (action.kind) {
        case presenter::InputBoxAction::Accept:
            m_answer = toU16(m_field->text());
            done(QDialog::Accepted);
            break;
        case presenter::InputBoxAction::Cancel:
            m_answer.reset();
            done(QDialog::Rejected);
            break;
        case presenter::InputBoxAction::Help:
            if (onHelp) onHelp();
            break;
        case presenter::InputBoxAction::Focus:
            if (action.focus == presenter::InputBoxModel::kField)
                m_field->setFocus(Qt::TabFocusReason);
            else if (action.focus >= 0 && action.focus < m_buttons.size())
                m_buttons[action.focus]->setFocus(Qt::TabFocusReason);
            break;
        case presenter::InputBoxAction::Nothing:
        case presenter::InputBoxAction::PassOn:
            break;
    }
}

void InputBoxWindow::reject() {
    // Esc reaches the model first; this is the close button and a close from
    // outside, which the model answers too.
    act(m_model.answerClose());
}

}  // namespace platform
