#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// What the program knows of itself: where it runs from and its version entries.
class AppInfo {
public:
    AppInfo() = default;
    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;
    virtual ~AppInfo() = default;

    // The folder holding the running executable, without a trailing separator.
    virtual QString programFolder() = 0;
    // The running executable file itself (full path).
    virtual QString executablePath() = 0;
    // Version entries, read afresh on each call.
    virtual QString productName() = 0;
    virtual std::int16_t versionMajor() = 0;
    virtual std::int16_t versionMinor() = 0;
    virtual std::int16_t versionRevision() = 0;
    virtual QString legalCopyright() = 0;
};

}  // namespace platform
