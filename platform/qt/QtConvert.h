/*
 * Converts text, sizes, points, times and window handles between the platform interfaces' types
 * and Qt's, so that callers on either side need only their own. The functions keep no state and
 * return new values, except that a window handle merely carries the widget's pointer.
 */
#pragma once

// The Qt edge of the platform interfaces: their standard types to Qt's and back.

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Geometry.h"
#include "platform/WindowHandle.h"

namespace platform {

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string toU16(const QString& text) { return text.toStdU16String(); }

inline QString toQString(const std::u16string& text) {
    return toQString(std::u16string_view(text));
}
// Reads up to the closing NUL, so the pointer must not be null.
inline QString toQString(const char16_t* text) { return toQString(std::u16string_view(text)); }

inline QSize toQSize(Size size) { return {size.width, size.height}; }
inline Size toSize(QSize size) { return {size.width(), size.height()}; }
inline QPoint toQPoint(Point point) { return {point.x, point.y}; }
inline Point toPoint(QPoint point) { return {point.x(), point.y()}; }

// Fractions of a second and the time zone are dropped: 12:30:45.900 becomes 12:30:45.
// QtFileSystem::lastModified rules out an invalid time before calling this.
inline DateTime toDateTime(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}
inline QDateTime toQDateTime(const DateTime& when) {
    return {QDate(when.year, when.month, when.day), QTime(when.hour, when.minute, when.second)};
}

// A widget as the services see it, and back.
inline WindowHandle handleOf(QWidget* widget) { return WindowHandle(widget); }
// Valid only for a handle made from a QWidget pointer, as handleOf makes it; an empty handle gives
// a null widget.
inline QWidget* widgetOf(WindowHandle handle) { return static_cast<QWidget*>(handle.native()); }

}  // namespace platform
