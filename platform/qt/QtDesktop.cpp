#include "QtDesktop.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>

namespace platform {

void QtDesktop::beep() { QApplication::beep(); }

QSize QtDesktop::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize();
}

QPoint QtDesktop::screenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().topLeft() : QPoint();
}

void QtDesktop::endProgram(int exitCode) {
    // The program ends from inside a handler, with the window's modal event
    // loop and the handler's own frames still on the stack. Running static
    // destructors or unwinding from here (std::exit, QCoreApplication::exit)
    // would tear down widgets whose code is still executing, or let the
    // handler carry on. Nothing is kept in files, so ending the process at
    // once loses nothing.
    std::_Exit(exitCode);
}

}  // namespace platform
