/*
 * Reports where the running program lies and what its version information says. The number getters
 * read through fixedInfo and the text getters through entry; both load the version block afresh by
 * way of versionBlock, which finds the file with ModulePath. Nothing is kept between calls, so
 * their order does not matter. A failed lookup comes back as an empty string or 0.
 */
#include "Win32AppInfo.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "Win32Text.h"

namespace platform {

std::wstring ModulePath() {
    std::vector<wchar_t> path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and the length returned equals the buffer's size, so
        // only a smaller length proves it whole; otherwise the buffer doubles and Windows is asked
        // again.
        if (length < path.size()) return {path.data(), length};
        path.resize(path.size() * 2);
    }
}

namespace {

// The executable's version information block, or empty when it has none.
std::vector<unsigned char> versionBlock() {
    const std::wstring path = ModulePath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    if (size == 0) return {};
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
    return block;
}

std::optional<VS_FIXEDFILEINFO> fixedInfo() {
    std::vector<unsigned char> block = versionBlock();
    void* value = nullptr;
    UINT length = 0;
    if (block.empty() || !VerQueryValueW(block.data(), L"\\", &value, &length) ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    // The value points into the block, which goes at the return, so the structure is copied out.
    return *static_cast<const VS_FIXEDFILEINFO*>(value);
}

// One text entry, in the first language the version information lists.
std::u16string entry(const wchar_t* name) {
    std::vector<unsigned char> block = versionBlock();
    if (block.empty()) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(Translation))
        return {};
    const auto translation = *static_cast<const Translation*>(value);
    std::wstring key = L"\\StringFileInfo\\";
    // Each word becomes four hex digits, highest first with leading zeros kept: language 0x0409
    // and code page 0x04B0 give "040904b0".
    for (const WORD word : {translation.language, translation.codePage})
        for (int shift = 12; shift >= 0; shift -= 4) key += L"0123456789abcdef"[(word >> shift) & 0xF];
    key += L"\\";
    key += name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) return {};
    // The length counts the closing NUL.
    const auto* text = static_cast<const wchar_t*>(value);
    std::wstring_view view(text, length);
    if (const std::size_t end = view.find(L'\0'); end != std::wstring_view::npos)
        view = view.substr(0, end);
    return win32::fromWide(view);
}

}  // namespace

std::u16string Win32AppInfo::programFolder() {
    const std::wstring path = ModulePath();
    const std::size_t slash = path.find_last_of(L'\\');
    // The folder has no closing backslash: "C:\Apps\Tool.exe" gives "C:\Apps".
    return win32::fromWide(slash == std::wstring::npos ? std::wstring() : path.substr(0, slash));
}

std::u16string Win32AppInfo::executablePath() { return win32::fromWide(ModulePath()); }

std::u16string Win32AppInfo::productName() { return entry(L"ProductName"); }

std::int16_t Win32AppInfo::versionMajor() {
    const auto info = fixedInfo();
    return info ? static_cast<std::int16_t>(HIWORD(info->dwFileVersionMS)) : 0;
}

std::int16_t Win32AppInfo::versionMinor() {
    const auto info = fixedInfo();
    return info ? static_cast<std::int16_t>(LOWORD(info->dwFileVersionMS)) : 0;
}

std::int16_t Win32AppInfo::versionRevision() {
    // The fourth field of the file version; the third does not show.
    const auto info = fixedInfo();
    return info ? static_cast<std::int16_t>(LOWORD(info->dwFileVersionLS)) : 0;
}

std::u16string Win32AppInfo::legalCopyright() { return entry(L"LegalCopyright"); }

}  // namespace platform
