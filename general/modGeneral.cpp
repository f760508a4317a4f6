#include "modGeneral.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace general {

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

int NumericKeyOnly(int keyAscii, platform::Desktop& desktop) {
    constexpr int kEnter = 13;
    constexpr int kBackspace = 8;
    if (keyAscii == kEnter || keyAscii == kBackspace || (keyAscii >= '0' && keyAscii <= '9'))
        return keyAscii;
    desktop.beep();
    return 0;
}

QString GetFileTitle(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}

bool FileExists(const QString& path, platform::FileSystem& files) {
    try {
        const QString title = GetFileTitle(path);
        // A path that ends in a separator names a folder, never a file.
        if (title.isEmpty()) return false;
        // A pattern may match files, but it names none.
        if (title.contains(QLatin1Char('*')) || title.contains(QLatin1Char('?'))) return false;
        // File names are case-sensitive here: only the exact name is the file.
        const std::optional<QString> listed = files.listFile(path);
        return listed.has_value() && *listed == title;
    } catch (...) {
        // Whatever stops the look-up (a bad path, a folder out of reach), the
        // answer is that the file is not there.
        return false;
    }
}

void CenterForm(QWidget& window, platform::Desktop& desktop) {
    const QSize screen = desktop.screenSize();
    // The primary screen need not start at the desktop's corner when there are
    // several monitors; the window belongs on that screen, not across two.
    const QPoint origin = desktop.screenOrigin();
    // The frame, border and caption included, is what sits on the screen.
    const QSize outer = window.frameGeometry().size();
    window.move(origin.x() + (screen.width() - outer.width()) / 2,
                origin.y() + (screen.height() - outer.height()) / 2);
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

}  // namespace general
