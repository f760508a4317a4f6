#pragma once

#include "platform/FileSystem.h"

namespace platform {

// File queries on Windows's file systems, whose names ignore letter case.
// Paths take "\" or "/" between folders.
class Win32FileSystem : public FileSystem {
public:
    Win32FileSystem() = default;

    // The directory listing's answer for `path`: its name as `path` spells it
    // when the listing's name matches it in any letter case (which is how
    // names are compared here), else the listed name itself, which then
    // matches nothing; no name for folders, hidden or system files.
    std::optional<std::u16string> listFile(const std::u16string& path) override;
    std::optional<DateTime> lastModified(const std::u16string& path) override;
};

}  // namespace platform
