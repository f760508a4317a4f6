#include "Win32HelpViewer.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cwctype>
#include <optional>

#include "Win32Text.h"
#include "platform/MessageBoxService.h"

namespace platform {
namespace {

constexpr std::u16string_view kHelpTitle = u"Help";
constexpr DWORD kLargestHelpFile = 16 * 1024 * 1024;

// The file types Windows runs rather than shows: opening one as help would
// start it.
constexpr std::array<std::wstring_view, 24> kProgramTypes = {
    L".exe", L".com", L".bat", L".cmd", L".pif", L".scr", L".lnk", L".url",
    L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh", L".ps1", L".msi",
    L".msp", L".msc", L".cpl", L".hta", L".reg", L".jar", L".inf", L".application"};

std::wstring extensionOf(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
    return extension;
}

bool isProgramType(const std::wstring& path) {
    const std::wstring extension = extensionOf(path);
    return std::find(kProgramTypes.begin(), kProgramTypes.end(), extension) != kProgramTypes.end();
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isHtml(const std::string& content) {
    if (content.find('\0') != std::string::npos) return false;
    const std::string lower = lowerCase(content);
    return lower.find("<html") != std::string::npos || lower.find("<body") != std::string::npos ||
           lower.find("<!doctype html") != std::string::npos;
}

std::string anchorOf(std::int32_t context) { return "context-" + std::to_string(context); }

// Whether the page has an anchor (a name or an id) for the topic.
bool hasTopic(const std::string& content, std::int32_t context) {
    const std::string lower = lowerCase(content);
    const std::string anchor = anchorOf(context);
    for (const char* attribute : {"name=", "id="})
        for (const char quote : {'"', '\''})
            if (lower.find(std::string(attribute) + quote + anchor + quote) != std::string::npos)
                return true;
    return false;
}

// The file's content, or why it cannot be read as a help file.
struct Read {
    std::optional<std::string> content;
    std::u16string problem;
};

Read readHelpFile(const std::wstring& path) {
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    struct Restore {
        UINT mode;
        ~Restore() { SetErrorMode(mode); }
    } restore{previous};

    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {std::nullopt, u"The file does not exist."};
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {std::nullopt, u"It is a folder, not a file."};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {std::nullopt, u"The file cannot be read."};
    struct Close {
        HANDLE handle;
        ~Close() { CloseHandle(handle); }
    } close{file};
    if (GetFileType(file) != FILE_TYPE_DISK)
        return {std::nullopt, u"It is a device or a pipe, not a file."};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return {std::nullopt, u"The file cannot be read."};
    if (size.QuadPart > kLargestHelpFile)
        return {std::nullopt, u"It is too large to be a help file."};
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!content.empty() &&
        !ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr))
        return {std::nullopt, u"The file cannot be read."};
    content.resize(got);
    return {std::move(content), {}};
}

// A short name for the copy of one help file, the same for each request
// about that file: its title and a hash of its full path, letter case aside.
std::wstring pageNameOf(const std::wstring& path) {
    std::wstring full(32768, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()),
                                          full.data(), nullptr);
    full.resize(length > 0 && length < full.size() ? length : 0);
    if (full.empty()) full = path;
    std::uint32_t hash = 2166136261U;
    for (const wchar_t c : win32::upperCase(full)) {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 16777619U;
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = title.find_last_of(L'.'); dot != std::wstring::npos)
        title.resize(dot);
    std::wstring name;
    for (const wchar_t c : title)
        name += (std::iswalnum(c) || c == L'-' || c == L'_') ? c : L'_';
    if (name.empty()) name = L"help";
    name += L'-';
    for (int shift = 28; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    return name;
}

bool writeFile(const std::wstring& path, const std::string& content) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
                              nullptr) &&
                    written == content.size();
    CloseHandle(file);
    return ok;
}

std::string utf8Of(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
    return utf8;
}

// The page that sends the browser on to `target` (a file name beside it and
// an anchor), with a link for a browser that does not follow.
std::string redirectPage(const std::string& target) {
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" + target + "\">\r\n"
           "<title>VB Alertsmith Help</title>\r\n</head>\r\n<body>\r\n"
           "<p><a href=\"" + target + "\">Show the help topic</a></p>\r\n</body>\r\n</html>\r\n";
}

}  // namespace

Win32HelpViewer::Win32HelpViewer(OpenFunction open) : m_open(std::move(open)) {
    if (!m_open) {
        m_open = [](const std::wstring& file, HWND over) {
            const auto result = reinterpret_cast<INT_PTR>(
                ShellExecuteW(over, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
            return result > 32;
        };
    }
}

std::wstring Win32HelpViewer::pageFolder() const {
    if (!m_pageFolder.empty()) return m_pageFolder;
    std::wstring temp(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    temp.resize(length > 0 && length < temp.size() ? length : 0);
    return temp + L"VB Alertsmith Help";
}

void Win32HelpViewer::showHelp(const std::u16string& helpFile, HelpCommand command,
                               std::int32_t context, WindowHandle over) {
    const std::wstring path = win32::toWide(helpFile);
    const auto owner = static_cast<HWND>(over.native());
    const Read read = readHelpFile(path);
    if (!read.content) {
        report(helpFile, read.problem);
        return;
    }
    if (isHtml(*read.content)) {
        showHtml(helpFile, *read.content, command, context, owner);
        return;
    }
    if (isProgramType(path)) {
        report(helpFile, u"It is a program or a script, not a help file.");
        return;
    }
    if (!m_open(path, owner))
        report(helpFile, u"Windows has no program set up to open this kind of file.");
}

void Win32HelpViewer::showHtml(const std::u16string& helpFile, const std::string& content,
                               HelpCommand command, std::int32_t context, HWND over) {
    const std::wstring folder = pageFolder();
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring name = pageNameOf(win32::toWide(helpFile));
    const std::wstring copy = folder + L"\\" + name + L".html";
    if (!writeFile(copy, content)) {
        report(helpFile, u"No copy of it could be written for the web browser.");
        return;
    }
    const bool topic = command == HelpCommand::Context && hasTopic(content, context);
    std::wstring page = copy;
    if (topic) {
        page = folder + L"\\" + name + L"-context-" + std::to_wstring(context) + L".html";
        if (!writeFile(page, redirectPage(utf8Of(name) + ".html#" + anchorOf(context)))) {
            report(helpFile, u"No copy of it could be written for the web browser.");
            return;
        }
    }
    if (!m_open(page, over)) {
        report(helpFile, u"No web browser is set up to show it.");
        return;
    }
    if (command == HelpCommand::Context && !topic && m_messageBox != nullptr) {
        m_messageBox->show(u"The help file \"" + helpFile + u"\" has no topic for the help context " +
                               win32::fromWide(std::to_wstring(context)) +
                               u".\rIts contents are shown instead.",
                           48, std::u16string(kHelpTitle));
    }
}

void Win32HelpViewer::report(const std::u16string& helpFile, const std::u16string& reason) {
    if (m_messageBox == nullptr) return;
    m_messageBox->show(u"Cannot show the help file \"" + helpFile + u"\".\r" + reason, 48,
                       std::u16string(kHelpTitle));
}

}  // namespace platform
