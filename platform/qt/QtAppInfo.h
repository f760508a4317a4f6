#pragma once

#include "platform/AppInfo.h"

namespace platform {

// The running program as Qt sees it, and the version entries of this build.
class QtAppInfo : public AppInfo {
public:
    std::u16string programFolder() override;
    std::u16string executablePath() override;
    std::u16string productName() override;
    std::int16_t versionMajor() override;
    std::int16_t versionMinor() override;
    std::int16_t versionRevision() override;
    std::u16string legalCopyright() override;
};

}  // namespace platform
