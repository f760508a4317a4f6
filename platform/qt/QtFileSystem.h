#pragma once

#include "platform/FileSystem.h"

namespace platform {

// File queries on the local file system. Paths may use "\" as well as "/".
class QtFileSystem : public FileSystem {
public:
    QtFileSystem() = default;
    std::optional<QString> listFile(const QString& path) override;
    std::optional<QDateTime> lastModified(const QString& path) override;
};

}  // namespace platform
