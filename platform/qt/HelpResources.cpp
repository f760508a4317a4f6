/*
 * Turns an address into bytes, and bytes into page text or a picture. readResource picks the
 * reader by the address's scheme: local files and program resources both end in readRegularFile,
 * while "data:" bytes are decoded in place. A refused read is nullopt, which pictureOf accepts.
 * Nothing is kept between calls.
 */
#include "HelpResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QStringDecoder>

namespace platform {

namespace {

// The largest picture a page may hold, decoded, in megabytes.
constexpr int kLargestPictureMb = 64;

// The bytes of a "data:" address: base64 or percent-encoded.
QByteArray dataOf(const QUrl& url) {
    const QByteArray whole = url.toEncoded(QUrl::RemoveScheme);
    const qsizetype comma = whole.indexOf(',');
    if (comma < 0) return {};
    // Percent-decoding comes first, since base64 padding may be written that way: "SGk%3D" becomes
    // "SGk=", then "Hi".
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    return whole.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

}  // namespace

std::optional<QByteArray> readRegularFile(const QString& path) {
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly) || resource.size() > kLargestHelpFile)
            return std::nullopt;
        return resource.readAll();
    }
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return std::nullopt;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    QFile file;
    // QFile takes over the descriptor only in the last test, so whichever test fails, it is still
    // ours to close.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kLargestHelpFile ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // An empty file gives an empty array, not nullopt.
    return file.read(status.st_size);
}

std::optional<QByteArray> readResource(const QUrl& url) {
    if (url.scheme() == QLatin1String("data")) return dataOf(url);
    if (url.isLocalFile()) return readRegularFile(url.toLocalFile());
    // The ":" put in front leads "qrc:/a.png" into the resource branch, as ":/a.png".
    if (url.scheme() == QLatin1String("qrc")) return readRegularFile(QLatin1Char(':') + url.path());
    return std::nullopt;
}

QString decodedPage(const QByteArray& data) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(data);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(data);
}

QImage pictureOf(const std::optional<QByteArray>& data) {
    if (data) {
        QBuffer buffer;
        buffer.setData(*data);
        QImageReader reader(&buffer);
        // Past this limit read() returns a null picture, which falls through to the dot.
        reader.setAllocationLimit(kLargestPictureMb);
        const QImage picture = reader.read();
        if (!picture.isNull()) return picture;
    }
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
}

}  // namespace platform
