/*
 * Asks the user for a file to open and returns the chosen path in lower case, or nothing.
 * getOpenFileName tries the request's own initial name first and, if the dialog refuses that name,
 * tries once more with an empty name field. Both tries go through showOnce, which fills an
 * OPENFILENAMEW from the request. The error function is asked straight after a failed try, since
 * it tells about the latest dialog only.
 */
#include "Win32FileDialog.h"

#include <cderr.h>

#include <algorithm>
#include <vector>

#include "Win32Text.h"

namespace platform {
namespace {

// Room for the longest path Windows takes.
constexpr std::size_t kPathRoom = 32768;

}  // namespace

Win32FileDialog::Win32FileDialog(ShowFunction showDialog, ErrorFunction lastError)
    : m_showDialog(std::move(showDialog)), m_lastError(std::move(lastError)) {
    // An empty function is replaced by the system call, so the other methods call both members
    // without checking them.
    if (!m_showDialog) m_showDialog = [](OPENFILENAMEW& dialog) { return GetOpenFileNameW(&dialog); };
    if (!m_lastError) m_lastError = [] { return CommDlgExtendedError(); };
}

// "Text|*.txt" first gets its missing "|", then becomes "Text", NUL, "*.txt", NUL, and the last
// push_back adds the NUL that ends the list.
std::wstring Win32FileDialog::filterOf(const std::u16string& filter) {
    std::wstring list = win32::toWide(filter);
    if (!list.empty() && list.back() != L'|') list.push_back(L'|');
    for (wchar_t& c : list)
        if (c == L'|') c = L'\0';
    list.push_back(L'\0');
    return list;
}

DWORD Win32FileDialog::flagsOf(int flags) {
    constexpr struct {
        FileOpenRequest::Flag flag;
        DWORD dialogFlag;
    } kFlags[] = {
        {FileOpenRequest::HideReadOnly, OFN_HIDEREADONLY},
        {FileOpenRequest::PathMustExist, OFN_PATHMUSTEXIST},
        {FileOpenRequest::FileMustExist, OFN_FILEMUSTEXIST},
    };
    DWORD dialogFlags = 0;
    for (const auto& f : kFlags)
        if ((flags & f.flag) != 0) dialogFlags |= f.dialogFlag;
    return dialogFlags;
}

std::optional<std::u16string> Win32FileDialog::getOpenFileName(const FileOpenRequest& request,
                                                               WindowHandle parent) {
    const auto owner = static_cast<HWND>(parent.native());
    if (auto chosen = showOnce(request, owner, request.initialFileName)) return chosen;
    // A help file field holding a name the dialog cannot start from (a
    // character no file name may hold, a name too long) would keep the
    // dialog from opening at all, and the user could never browse: start it
    // without that name instead.
    if (m_lastError() == FNERR_INVALIDFILENAME && !request.initialFileName.empty())
        return showOnce(request, owner, {});
    // A cancelled dialog and the remaining errors both end here, so the caller cannot tell them
    // apart.
    return std::nullopt;
}

std::optional<std::u16string> Win32FileDialog::showOnce(const FileOpenRequest& request,
                                                        HWND parent,
                                                        const std::u16string& initialFileName) {
    // The dialog structure holds bare pointers into these strings and the buffer, so they must
    // live until m_showDialog returns.
    const std::wstring filter = filterOf(request.filter);
    const std::wstring title = win32::toWide(request.title);
    const std::wstring defaultExtension = win32::toWide(request.defaultExtension);
    std::vector<wchar_t> file(kPathRoom, L'\0');
    // A name of kPathRoom characters or more is left out and the field starts empty. A shorter one
    // leaves at least one of the buffer's NULs behind it as its end.
    if (initialFileName.size() < kPathRoom)
        std::copy(initialFileName.begin(), initialFileName.end(), file.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = parent;
    dialog.lpstrFilter = request.filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.Flags = flagsOf(request.flags);
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    if (!m_showDialog(dialog)) return std::nullopt;
    return win32::fromWide(win32::lowerCase(file.data()));
}

}  // namespace platform
