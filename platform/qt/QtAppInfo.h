#pragma once

#include "platform/AppInfo.h"

namespace platform {

// The running program as Qt sees it, and the version entries of this build.
class QtAppInfo : public AppInfo {
public:
    QString programFolder() override;
    QString executablePath() override;
    QString productName() override;
    std::int16_t versionMajor() override;
    std::int16_t versionMinor() override;
    std::int16_t versionRevision() override;
    QString legalCopyright() override;
};

}  // namespace platform
