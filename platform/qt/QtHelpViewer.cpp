#include "QtHelpViewer.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "platform/MessageBoxService.h"
#include "platform/qt/HelpResources.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/HtmlNesting.h"
#include "platform/qt/QtConvert.h"

namespace platform {

namespace {

QString contextAnchor(std::int32_t context) { return QStringLiteral("context-%1").arg(context); }

// Whether `data` holds an html or body tag or an HTML document type, in any
// letter case.
bool hasHtmlTag(QByteArrayView data) {
    const auto startsWith = [data](qsizetype at, QByteArrayView lower) {
        if (data.size() - at < lower.size()) return false;
        for (qsizetype k = 0; k < lower.size(); ++k) {
            const char c = data[at + k];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[k])
                return false;
        }
        return true;
    };
    for (qsizetype at = data.indexOf('<'); at >= 0; at = data.indexOf('<', at + 1)) {
        if (startsWith(at + 1, "html") || startsWith(at + 1, "body") ||
            startsWith(at + 1, "!doctype html"))
            return true;
    }
    return false;
}

// Calls `activated` when the watched window becomes the active window.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> activated)
        : m_window(window), m_activated(std::move(activated)) {
        m_window->installEventFilter(this);
    }
    ~ActivationWatch() override { m_window->removeEventFilter(this); }
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowActivate) m_activated();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_activated;
};

// Waits until `window` is the active window, or a second has gone by (a
// desktop may refuse to activate it), the events running meanwhile.
void waitUntilActive(QWidget* window) {
    if (window->isActiveWindow()) return;
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    const ActivationWatch watch(window, [&loop] { loop.quit(); });
    loop.exec();
}

QString cannotShow(const QString& helpFile, const QString& reason) {
    return QStringLiteral("Cannot show the help file \"%1\".\r%2").arg(helpFile, reason);
}


}  // namespace


QtHelpViewer::QtHelpViewer() = default;

QtHelpViewer::~QtHelpViewer() { delete m_ownWindow.data(); }

QWidget* QtHelpViewer::ownWindow() const { return m_ownWindow.data(); }

QString QtHelpViewer::problemWith(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (helpFile.isEmpty() || !info.exists())
        return cannotShow(helpFile, QStringLiteral("The file does not exist."));
    if (info.isDir()) return cannotShow(helpFile, QStringLiteral("It is a folder, not a file."));
    if (!info.isFile())
        return cannotShow(helpFile, QStringLiteral("It is a device or a pipe, not a file."));
    if (info.size() > kLargestHelpFile)
        return cannotShow(helpFile, QStringLiteral("It is too large to be a help file."));
    const std::optional<QByteArray> read = readRegularFile(helpFile);
    if (!read) return cannotShow(helpFile, QStringLiteral("The file cannot be read."));
    const QByteArray& data = *read;
    if (data.startsWith(QByteArrayLiteral("\x3f\x5f\x03\x00")))
        return cannotShow(helpFile, QStringLiteral("It is a Windows Help file, which this help "
                                                   "viewer cannot show."));
    if (data.startsWith(QByteArrayLiteral("ITSF")))
        return cannotShow(helpFile, QStringLiteral("It is a compiled Windows HTML Help (.chm) "
                                                   "file, which this help viewer cannot show."));
    // Looked at as text: a UTF-16 or UTF-32 file (by its byte-order mark) is as
    // much HTML as a UTF-8 one, and NULs between its letters are no binary.
    const QString text = decodedPage(data);
    const bool wide = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") ||
                      data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    const QByteArray probe = wide ? text.toUtf8() : data;
    const bool html = !probe.contains('\0') && hasHtmlTag(probe);
    if (!html) return cannotShow(helpFile, QStringLiteral("It is not an HTML help file."));
    if (const QString problem = NestingProblem(text); !problem.isEmpty())
        return cannotShow(helpFile, problem);
    return {};
}

void QtHelpViewer::showHelp(const std::u16string& helpFileName, HelpCommand command,
                            std::int32_t context, WindowHandle overHandle) {
    const QString helpFile = toQString(helpFileName);
    QWidget* over = widgetOf(overHandle);
    if (const QString problem = problemWith(helpFile); !problem.isEmpty()) {
        report(problem, over);
        return;
    }
    HelpWindow* window = nullptr;
    if (over) {
        window = over->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!window) window = new HelpWindow(over);
    } else {
        if (!m_ownWindow) m_ownWindow = new HelpWindow(nullptr);
        window = m_ownWindow;
    }
    const QString anchor = command == HelpCommand::Context ? contextAnchor(context) : QString();
    const bool found = window->open(helpFile, anchor);
    window->show();
    window->raise();
    window->activateWindow();
    if (!found) {
        // The box opens over the active window. Activating the viewer is
        // asynchronous under a window manager: opened at once, the box stood
        // over the window the user came from, and the viewer, activated after
        // it, took the keys the box was waiting for. So it waits, a little,
        // for the viewer to be the active window.
        waitUntilActive(window);
        report(QStringLiteral("The help file \"%1\" has no topic for the help context %2.\r"
                              "Its contents are shown instead.")
                   .arg(helpFile)
                   .arg(context),
               window);
    }
}

void QtHelpViewer::report(const QString& prompt, QWidget* parent) {
    if (m_messageBox) {
        m_messageBox->show(toU16(prompt), codegen::style::vbExclamation, toU16(helpTitle()));
        return;
    }
    QString text = prompt;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::warning(parent, helpTitle(), text);
}

}  // namespace platform
