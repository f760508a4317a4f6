#pragma once

#include "platform/FileSystem.h"

namespace platform {

// File queries on the local file system. Paths may use "\" as well as "/".
class QtFileSystem : public FileSystem {
public:
    QtFileSystem() = default;
    std::optional<std::u16string> listFile(const std::u16string& path) override;
    std::optional<DateTime> lastModified(const std::u16string& path) override;
};

}  // namespace platform
