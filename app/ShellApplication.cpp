#include "ShellApplication.h"

#include <utility>

namespace app {

ShellApplication::ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The desktop entry's name: a Wayland desktop finds the entry (its icon,
    // its name in the task list) by it, whatever the program file is called.
    setDesktopFileName(QStringLiteral("alertsmith"));
}

ShellApplication::FailureHandler ShellApplication::setFailureHandler(FailureHandler handler) {
    return std::exchange(m_failureHandler, std::move(handler));
}

bool ShellApplication::notify(QObject* receiver, QEvent* event) {
    if (!m_failureHandler) return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A copy: the handler may show a box whose own events replace the member.
        const FailureHandler handler = m_failureHandler;
        handler(std::current_exception());
        return false;
    }
}

}  // namespace app
