#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "QtConvert.h"

namespace platform {

void QtClipboard::setText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
}

std::u16string QtClipboard::text() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdU16String();
}

}  // namespace platform
