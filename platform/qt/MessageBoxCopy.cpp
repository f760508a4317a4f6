#include "MessageBoxCopy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>

#include "QtConvert.h"
#include "platform/Clipboard.h"

namespace platform {

namespace {

// A caption as the user reads it: "&&" is an ampersand, any other "&" marks
// the access key and is not shown.
QString withoutAccessKeyMarks(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

QString textOf(const QMessageBox& box) {
    const QString rule = QStringLiteral("---------------------------\r\n");
    QString prompt = box.text();
    // The box shows each line break of the prompt as a line feed.
    prompt.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString text = rule + box.windowTitle() + QStringLiteral("\r\n") + rule + prompt +
                   QStringLiteral("\r\n") + rule;
    for (const QAbstractButton* button : box.buttons())
        text += withoutAccessKeyMarks(button->text()) + QStringLiteral("   ");
    return text + QStringLiteral("\r\n") + rule;
}

bool isCopyKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier &&
           (key.key() == Qt::Key_C || key.key() == Qt::Key_Insert);
}

// Watches the keys of the whole program while its box is open: a key goes to
// the focused button first, and a shortcut of the program could claim it
// before that.
class CopyKeys : public QObject {
public:
    CopyKeys(QMessageBox& box, Clipboard& clipboard)
        : QObject(&box), m_box(box), m_clipboard(clipboard) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        // The key comes to the box's window, then to its focused button.
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool inBox =
            widget != nullptr ? widget->window() == &m_box : watched == m_box.windowHandle();
        if (!inBox) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isCopyKey(*key)) return false;
        // Claimed from every shortcut, then taken here alone.
        key->accept();
        // A clipboard held by another program misses this copy, as it does
        // on Windows: the box has no place to say so.
        if (type == QEvent::KeyPress) static_cast<void>(m_clipboard.setText(toU16(textOf(m_box))));
        return true;
    }

private:
    QMessageBox& m_box;
    Clipboard& m_clipboard;
};

}  // namespace

void CopyTextOnCopyKeys(QMessageBox& box, Clipboard& clipboard) { new CopyKeys(box, clipboard); }

}  // namespace platform
