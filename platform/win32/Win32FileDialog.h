#pragma once

#include <windows.h>

#include <commdlg.h>

#include <functional>
#include <string>

#include "platform/FileDialog.h"

namespace platform {

// The system's file-open dialog, GetOpenFileNameW, with the request's title,
// filter, preselected filter, flags and initial file name as they stand. The
// chosen path comes back in lower case: Windows file names ignore letter
// case, and the help file field shows a browsed path so.
class Win32FileDialog : public FileDialog {
public:
    // What shows the dialog: GetOpenFileNameW, or a test's stand-in that looks
    // at what the dialog was asked for and answers in its place.
    using ShowFunction = std::function<BOOL(OPENFILENAMEW&)>;
    // Why the dialog last gave nothing: CommDlgExtendedError, or a stand-in.
    using ErrorFunction = std::function<DWORD()>;

    explicit Win32FileDialog(ShowFunction showDialog = {}, ErrorFunction lastError = {});

    std::optional<std::u16string> getOpenFileName(const FileOpenRequest& request,
                                                  WindowHandle parent) override;

    // "Desc|pattern|Desc|pattern|" as the dialog's filter: each entry ended
    // by a NUL, the list by a second one.
    [[nodiscard]] static std::wstring filterOf(const std::u16string& filter);
    // The request's flags as the dialog's OFN_ flags; a flag of no name is dropped.
    [[nodiscard]] static DWORD flagsOf(int flags);

private:
    std::optional<std::u16string> showOnce(const FileOpenRequest& request, HWND parent,
                                           const std::u16string& initialFileName);

    ShowFunction m_showDialog;
    ErrorFunction m_lastError;
};

}  // namespace platform
