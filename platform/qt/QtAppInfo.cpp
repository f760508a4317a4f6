#include "QtAppInfo.h"

#include <QCoreApplication>

#include "QtConvert.h"

namespace platform {

std::u16string QtAppInfo::programFolder() { return toU16(QCoreApplication::applicationDirPath()); }

std::u16string QtAppInfo::executablePath() {
    return toU16(QCoreApplication::applicationFilePath());
}

// The empty prefix literal joins the macro's string literal during compilation, so the macro must
// expand to one.
std::u16string QtAppInfo::productName() { return u"" ALERTSMITH_PRODUCT_NAME; }

std::int16_t QtAppInfo::versionMajor() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_MAJOR);
}

std::int16_t QtAppInfo::versionMinor() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_MINOR);
}

std::int16_t QtAppInfo::versionRevision() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_REVISION);
}

std::u16string QtAppInfo::legalCopyright() { return u"" ALERTSMITH_LEGAL_COPYRIGHT; }

}  // namespace platform
