#include "QtDesktop.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <cstdlib>

#include "QtConvert.h"

namespace platform {

void QtDesktop::beep() { QApplication::beep(); }

Size QtDesktop::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return toSize(screen != nullptr ? screen->size() : QSize());
}

Point QtDesktop::screenOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return toPoint(screen != nullptr ? screen->geometry().topLeft() : QPoint());
}

std::u16string QtDesktop::longDate(const DateTime& when) {
    return toU16(QLocale().toString(toQDateTime(when).date(), QLocale::LongFormat));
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
