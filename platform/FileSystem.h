#pragma once

#include <optional>
#include <string>

#include "DateTime.h"

namespace platform {

// The file system queries the program needs.
class FileSystem {
public:
    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
    virtual ~FileSystem() = default;

    // The name (without folder) of the ordinary, non-hidden file that `path`
    // names, or empty when there is none (a folder, a hidden file, nothing,
    // an unreadable path). Never throws.
    virtual std::optional<std::u16string> listFile(const std::u16string& path) = 0;
    // The last-modified time of the file at `path`, or empty when unreadable.
    virtual std::optional<DateTime> lastModified(const std::u16string& path) = 0;
};

}  // namespace platform
