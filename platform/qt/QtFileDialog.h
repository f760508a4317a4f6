#pragma once

#include <QStringList>

#include "platform/FileDialog.h"

namespace platform {

// The file-open dialog: Qt's own (not the desktop's), so that it looks and
// behaves the same everywhere and a test can answer it.
class QtFileDialog : public FileDialog {
public:
    QtFileDialog() = default;
    std::optional<std::u16string> getOpenFileName(const FileOpenRequest& request,
                                                  WindowHandle parent) override;

    // "Desc|pattern|Desc|pattern|" as Qt's name filters ("Desc (patterns)").
    // "*.*" (every file, with or without an extension) becomes "*"; patterns
    // separated by ";" become space separated; an entry without a pattern is
    // dropped.
    [[nodiscard]] static QStringList nameFiltersOf(const QString& filter);
};

}  // namespace platform
