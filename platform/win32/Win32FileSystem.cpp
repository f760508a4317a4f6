#include "Win32FileSystem.h"

#include <windows.h>

#include "Win32Text.h"

namespace platform {
namespace {

// The file name part of a path: what follows its last "\" or "/".
std::wstring nameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A drive without a medium (an empty card reader, a disconnected network
// drive) is asked about without Windows's "insert a disk" box.
class QuietErrors {
public:
    QuietErrors() : m_previous(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(m_previous); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    UINT m_previous;
};

}  // namespace

std::optional<std::u16string> Win32FileSystem::listFile(const std::u16string& path) {
    if (path.empty()) return std::nullopt;
    const std::wstring wide = win32::toWide(path);
    const QuietErrors quiet;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(wide.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    // The listing skips folders and hidden and system files; the next match,
    // if any, comes only from a wildcard, which never names one file.
    constexpr DWORD kNotListed =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    bool listed = (found.dwFileAttributes & kNotListed) == 0;
    while (!listed && FindNextFileW(search, &found))
        listed = (found.dwFileAttributes & kNotListed) == 0;
    FindClose(search);
    if (!listed) return std::nullopt;

    const std::wstring asAsked = nameOf(wide);
    if (win32::upperCase(found.cFileName) == win32::upperCase(asAsked))
        return win32::fromWide(asAsked);
    return win32::fromWide(found.cFileName);
}

std::optional<DateTime> Win32FileSystem::lastModified(const std::u16string& path) {
    if (path.empty()) return std::nullopt;
    const std::wstring wide = win32::toWide(path);
    const QuietErrors quiet;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&data.ftLastWriteTime, &universal) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return std::nullopt;
    return DateTime{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace platform
