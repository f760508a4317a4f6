#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What the program knows of itself: where it runs from and its version entries.
class AppInfo {
public:
    AppInfo() = default;
    AppInfo(const AppInfo&) = delete;
    AppInfo& operator=(const AppInfo&) = delete;
    virtual ~AppInfo() = default;

    // The folder holding the running executable, without a trailing separator.
    virtual std::u16string programFolder() = 0;
    // The running executable file itself (full path).
    virtual std::u16string executablePath() = 0;
    // Version entries, read afresh on each call.
    virtual std::u16string productName() = 0;
    virtual std::int16_t versionMajor() = 0;
    virtual std::int16_t versionMinor() = 0;
    virtual std::int16_t versionRevision() = 0;
    virtual std::u16string legalCopyright() = 0;
};

}  // namespace platform
