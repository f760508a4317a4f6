#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

namespace platform {

// Larger than any help file; reading more would only exhaust memory.
inline constexpr qint64 kLargestHelpFile = 16 * 1024 * 1024;

// The one way the help viewer reads a help file and everything its pages name
// (pictures, style sheets, linked pages): a regular file, opened without
// waiting and checked on the open descriptor (a pipe that has taken the place
// of a file does not hold the window up), no larger than a help file and read
// no further than its size said when it was opened. Nothing else: no device,
// no pipe, no folder. Empty when refused.
[[nodiscard]] std::optional<QByteArray> readRegularFile(const QString& path);

// What a page names, by the same rule: a local file, one of the program's own
// resources ("qrc:"), or data written into the address ("data:"); nothing
// from the network.
[[nodiscard]] std::optional<QByteArray> readResource(const QUrl& url);

// A page's text: decoded by its byte-order mark or its meta charset, else as
// UTF-8, as the page view decodes a page.
[[nodiscard]] QString decodedPage(const QByteArray& data);

// A picture for the page view, decoded here (at most 64 MB decoded): never
// null, since given a null picture the page view would open the name itself
// (a pipe that hangs the window, a device). A picture refused or not decoded
// is left out, as a transparent dot.
[[nodiscard]] QImage pictureOf(const std::optional<QByteArray>& data);

}  // namespace platform
