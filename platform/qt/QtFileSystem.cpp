#include "QtFileSystem.h"

#include <QFileInfo>

#include "QtConvert.h"

namespace platform {

namespace {

QString withSlashes(const std::u16string& path) {
    return toQString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

std::optional<std::u16string> QtFileSystem::listFile(const std::u16string& path) {
    try {
        const QString local = withSlashes(path);
        if (local.isEmpty() || local.endsWith(QLatin1Char('/'))) return std::nullopt;
        const QFileInfo file(local);
        const QString name = file.fileName();
        // Hidden files are left out of a folder's listing, as are folders.
        if (name.startsWith(QLatin1Char('.')) || file.isHidden()) return std::nullopt;
        // A file is listed only where its folder can be listed.
        const QFileInfo folder(file.absolutePath());
        if (!folder.isDir() || !folder.isReadable() || !folder.isExecutable()) return std::nullopt;
        if (!file.isFile()) return std::nullopt;
        return toU16(name);
    } catch (...) {
        // Whatever went wrong, the answer is "no such file".
        return std::nullopt;
    }
}

std::optional<DateTime> QtFileSystem::lastModified(const std::u16string& path) {
    try {
        const QFileInfo file(withSlashes(path));
        if (!file.exists()) return std::nullopt;
        const QDateTime modified = file.lastModified();
        if (!modified.isValid()) return std::nullopt;
        return toDateTime(modified);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace platform
