#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtConvert.h"

namespace platform {

bool QtClipboard::setText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // QClipboard says nothing when the desktop refuses: X11 keeps another
    // program as the clipboard's owner, Wayland without a seat drops the
    // data. The clipboard then hands out someone else's data, not ours.
    auto* data = new QMimeData;
    data->setText(toQString(text));
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return clipboard->mimeData(QClipboard::Clipboard) == data;
}

std::u16string QtClipboard::text() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdU16String();
}

}  // namespace platform
