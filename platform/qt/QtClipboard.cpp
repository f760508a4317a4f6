#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "QtConvert.h"

namespace platform {

void QtClipboard::setText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
}

}  // namespace platform
