#include "QtFileSystem.h"

#include <QFileInfo>

namespace platform {

namespace {

QString withSlashes(const QString& path) {
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace

std::optional<QString> QtFileSystem::listFile(const QString& path) {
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
        return name;
    } catch (...) {
        // Whatever went wrong, the answer is "no such file".
        return std::nullopt;
    }
}

std::optional<QDateTime> QtFileSystem::lastModified(const QString& path) {
    try {
        const QFileInfo file(withSlashes(path));
        if (!file.exists()) return std::nullopt;
        const QDateTime modified = file.lastModified();
        if (!modified.isValid()) return std::nullopt;
        return modified;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace platform
