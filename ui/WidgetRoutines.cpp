#include "WidgetRoutines.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/Desktop.h"

namespace ui {

void SelectAllText(QWidget* textBox) {
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        // Anchor at the start, cursor at the end: the whole text, from 0.
        line->setSelection(0, static_cast<int>(line->text().size()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(textBox)) {
        rich->selectAll();
    }
}

void CenterForm(QWidget& window, platform::Desktop& desktop) {
    const platform::Size screen = desktop.screenSize();
    // The primary screen need not start at the desktop's corner when there are
    // several monitors; the window belongs on that screen, not across two.
    const platform::Point origin = desktop.screenOrigin();
    // The frame, border and caption included, is what sits on the screen.
    const QSize outer = window.frameGeometry().size();
    window.move(origin.x + (screen.width - outer.width()) / 2,
                origin.y + (screen.height - outer.height()) / 2);
}

namespace {

// Watches a window until its frame is known, then centres it once more.
class CentreWhenFramed : public QObject {
public:
    CentreWhenFramed(QWidget& window, platform::Desktop& desktop)
        : QObject(&window), m_window(window), m_desktop(desktop) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &m_window && (type == QEvent::Move || type == QEvent::Resize) &&
            m_window.isVisible() && m_window.frameGeometry().size() != m_window.size()) {
            m_window.removeEventFilter(this);
            CenterForm(m_window, m_desktop);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    platform::Desktop& m_desktop;
};

}  // namespace

void CenterFormWhenFramed(QWidget& window, platform::Desktop& desktop) {
    if (window.frameGeometry().size() != window.size()) return;  // framed already
    new CentreWhenFramed(window, desktop);
}

}  // namespace ui
