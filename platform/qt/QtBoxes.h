#pragma once

// What the Qt boxes share: widths in the font they draw in, and Qt's keys as
// the box models name them.

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <string_view>

#include "QtConvert.h"
#include "presenter/MessageBoxModel.h"

namespace platform {

class FontMeasure : public presenter::TextMeasure {
public:
    explicit FontMeasure(const QFont& font) : m_metrics(font) {}
    [[nodiscard]] int width(std::u16string_view text) const override {
        return m_metrics.horizontalAdvance(toQString(text));
    }

private:
    QFontMetrics m_metrics;
};

// Qt's keys as the box models name them.
[[nodiscard]] inline presenter::BoxKey boxKeyOf(const QKeyEvent& event) {
    presenter::BoxKey key;
    const int qtKey = event.key();
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) key.key = 'A' + (qtKey - Qt::Key_A);
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: key.key = presenter::vbKeyReturn; break;
        case Qt::Key_Space: key.key = presenter::vbKeySpace; break;
        case Qt::Key_Escape: key.key = presenter::vbKeyEscape; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: key.key = presenter::vbKeyTab; break;
        case Qt::Key_F1: key.key = presenter::vbKeyF1; break;
        case Qt::Key_Left: key.key = presenter::MessageBoxModel::kKeyLeft; break;
        case Qt::Key_Up: key.key = presenter::MessageBoxModel::kKeyUp; break;
        case Qt::Key_Right: key.key = presenter::MessageBoxModel::kKeyRight; break;
        case Qt::Key_Down: key.key = presenter::MessageBoxModel::kKeyDown; break;
        case Qt::Key_Insert: key.key = presenter::MessageBoxModel::kKeyInsert; break;
        default: break;
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].isPrint()) key.character = text[0].unicode();
    const Qt::KeyboardModifiers held = event.modifiers();
    key.modifiers = (held.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Backtab ? presenter::ShiftModifier : 0) |
                    (held.testFlag(Qt::ControlModifier) ? presenter::ControlModifier : 0) |
                    (held.testFlag(Qt::AltModifier) ? presenter::AltModifier : 0) |
                    (held.testFlag(Qt::MetaModifier) ? presenter::MetaModifier : 0);
    key.repeat = event.isAutoRepeat();
    return key;
}

// The key `event` brings to `box` (to its window, then to its focused
// control), as a box's application event filter sees it: a key press or the
// shortcut check before it; nothing for any other event or window.
[[nodiscard]] inline QKeyEvent* boxKeyEventOf(const QWidget* box, QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return nullptr;
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool inBox = widget != nullptr ? widget->window() == box : watched == box->windowHandle();
    return inBox ? static_cast<QKeyEvent*>(event) : nullptr;
}

// The index of the button among `buttons` that has the focus, or `none`.
[[nodiscard]] inline int focusedButtonOf(const QList<QPushButton*>& buttons, int none) {
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->hasFocus()) return i;
    return none;
}

}  // namespace platform
