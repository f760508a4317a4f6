#pragma once

#include <optional>
#include <string>

#include "WindowHandle.h"

namespace platform {

struct FileOpenRequest {
    // The file-open flags the browse button uses, of the values the common
    // dialog gives them, so that their sum is the number a VB program passes.
    enum Flag : int {
        HideReadOnly = 4,      // no read-only check box
        PathMustExist = 2048,  // only a folder that exists
        FileMustExist = 4096,  // only a file that exists
    };

    std::u16string title;   // e.g. "Select Help File"
    std::u16string filter;  // "Desc|pattern|Desc|pattern|" as the VB common dialog takes it
    int filterIndex = 1;    // 1-based entry preselected
    int flags = 0;          // sum of Flag values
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
