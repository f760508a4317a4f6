#include "QtAppInfo.h"

#include <QCoreApplication>

namespace platform {

QString QtAppInfo::programFolder() { return QCoreApplication::applicationDirPath(); }

QString QtAppInfo::executablePath() { return QCoreApplication::applicationFilePath(); }

QString QtAppInfo::productName() { return QStringLiteral(ALERTSMITH_PRODUCT_NAME); }

std::int16_t QtAppInfo::versionMajor() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_MAJOR);
}

std::int16_t QtAppInfo::versionMinor() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_MINOR);
}

std::int16_t QtAppInfo::versionRevision() {
    return static_cast<std::int16_t>(ALERTSMITH_VERSION_REVISION);
}

QString QtAppInfo::legalCopyright() { return QStringLiteral(ALERTSMITH_LEGAL_COPYRIGHT); }

}  // namespace platform
