#pragma once

// Tests of Qt code compare what the fakes recorded (UTF-16 standard strings)
// with the texts Qt holds: these make the two comparable and printable.

#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline QString toQ(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string toU(const QString& text) { return text.toStdU16String(); }

inline bool operator==(const std::u16string& a, const QString& b) { return toQ(a) == b; }
inline bool operator==(const QString& a, const std::u16string& b) { return a == toQ(b); }
