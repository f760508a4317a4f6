#pragma once

#include <optional>
#include <string>

#include "WindowHandle.h"

namespace platform {

// Standard file-open flags that the browse button uses.
enum FileOpenFlag : int {
    OFN_HIDEREADONLY = 4,
    OFN_PATHMUSTEXIST = 2048,
    OFN_FILEMUSTEXIST = 4096,
};

struct FileOpenRequest {
    std::u16string title;   // e.g. "Select Help File"
    std::u16string filter;  // "Desc|pattern|Desc|pattern|" as the VB common dialog takes it
    int filterIndex = 1;    // 1-based entry preselected
    int flags = 0;          // sum of FileOpenFlag values
    std::u16string initialFileName;   // preselected file, may be empty
    std::u16string defaultExtension;  // e.g. "hlp"; may be empty
};

// The file-open dialog.
class FileDialog {
public:
    FileDialog() = default;
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    virtual ~FileDialog() = default;

    // Shows the dialog over `parent`; the chosen full path, or empty when cancelled.
    virtual std::optional<std::u16string> getOpenFileName(const FileOpenRequest& request,
                                                          WindowHandle parent) = 0;
};

}  // namespace platform
