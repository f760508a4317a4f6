#pragma once

#include <string>

#include "platform/AppInfo.h"

namespace platform {

// The full path of the running executable, or "" when Windows does not say.
[[nodiscard]] std::wstring ModulePath();

// The running executable as Windows reports it (GetModuleFileNameW), and the
// entries of its version information, read from the file on each call.
class Win32AppInfo : public AppInfo {
public:
    Win32AppInfo() = default;
    std::u16string programFolder() override;
    std::u16string executablePath() override;
    std::u16string productName() override;
    std::int16_t versionMajor() override;
    std::int16_t versionMinor() override;
    std::int16_t versionRevision() override;
    std::u16string legalCopyright() override;
};

}  // namespace platform
