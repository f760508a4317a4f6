/*
 * Shows a help file in the viewer that suits its content. showHelp reads the file and chooses by
 * its first bytes, then by HTML markup, and only then by its extension. Compiled help goes to
 * m_api, while HTML is written as a copy to the page folder and that copy is opened through
 * m_open. Failures end in report, which needs a message box to have been set. A browser launch is
 * handed to m_launches, so its failure can be reported after showHelp has returned.
 */
#include "Win32HelpViewer.h"

#include <htmlhelp.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string_view>

#include "Win32Text.h"
#include "platform/MessageBoxService.h"

namespace platform {
namespace {

constexpr std::u16string_view kHelpTitle = u"Help";
// The limit holds for files read into memory; compiled help is recognised by its first bytes
// before the limit is checked.
constexpr DWORD kLargestHelpFile = 16 * 1024 * 1024;

// The file types Windows runs rather than shows: opening one as help would
// start it.
constexpr std::array<std::wstring_view, 24> kProgramTypes = {
    L".exe", L".com", L".bat", L".cmd", L".pif", L".scr", L".lnk", L".url",
    L".vbs", L".vbe", L".js",  L".jse", L".wsf", L".wsh", L".ps1", L".msi",
    L".msp", L".msc", L".cpl", L".hta", L".reg", L".jar", L".inf", L".application"};

// The extension comes back with its dot and in lower case: "C:\Docs\Guide.HTA" gives ".hta". In
// "C:\v1.2\guide" the last dot stands before the last slash and belongs to a folder, so the result
// is empty.
std::wstring extensionOf(const std::wstring& path) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
    return extension;
}

// The comparison is exact, so entries of kProgramTypes must be in lower case and start with the
// dot. A path without an extension matches none of them.
bool isProgramType(const std::wstring& path) {
    const std::wstring extension = extensionOf(path);
    return std::find(kProgramTypes.begin(), kProgramTypes.end(), extension) != kProgramTypes.end();
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isHtml(const std::string& content) {
    // One NUL byte is enough to treat the content as binary, even if the text of a tag occurs
    // somewhere in it.
    if (content.find('\0') != std::string::npos) return false;
    const std::string lower = lowerCase(content);
    return lower.find("<html") != std::string::npos || lower.find("<body") != std::string::npos ||
           lower.find("<!doctype html") != std::string::npos;
}

// Context 12 gives "context-12". The text must stay in lower case, because hasTopic looks for it
// in a lower-cased copy of the page.
std::string anchorOf(std::int32_t context) { return "context-" + std::to_string(context); }

// Whether the page has an anchor (a name or an id) for the topic.
bool hasTopic(const std::string& content, std::int32_t context) {
    // The search takes in both quotes, so context 1 is not found in name="context-12". An anchor
    // written without quotes, or with spaces around the equals sign, does not count.
    const std::string lower = lowerCase(content);
    const std::string anchor = anchorOf(context);
    for (const char* attribute : {"name=", "id="})
        for (const char quote : {'"', '\''})
            if (lower.find(std::string(attribute) + quote + anchor + quote) != std::string::npos)
                return true;
    return false;
}

// The kinds of help file that Windows's own viewers open, told by their first
// bytes, whatever the file's name.
enum class Kind { HtmlHelp, WinHelp, Other };
constexpr std::string_view kHtmlHelpSignature = "ITSF";
// The length is given because the last byte is a NUL: without it the view would end before that
// byte and hold three characters to compare with the four read.
constexpr std::string_view kWinHelpSignature{"\x3F\x5F\x03\x00", 4};

// The file's kind and, for a file of no viewer of Windows's own, its content;
// or why it cannot be read as a help file.
struct Read {
    // Holds a value whenever reading succeeded, though an empty string for the two compiled kinds.
    // Without a value, `problem` holds the reason to show the user.
    std::optional<std::string> content;
    Kind kind = Kind::Other;
    std::u16string problem;
};

Read failed(std::u16string_view why) { return {std::nullopt, Kind::Other, std::u16string(why)}; }

// Appends from the file's current position, and what `content` already holds counts towards the
// limit. True means either the end of the file or that the limit was passed, by up to one chunk,
// so the caller must check the size afterwards.
bool readAll(HANDLE file, std::string& content) {
    char chunk[65536];
    DWORD got = 0;
    while (content.size() <= kLargestHelpFile) {
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return false;
        if (got == 0) return true;
        content.append(chunk, got);
    }
    return true;
}

Read readHelpFile(const std::wstring& path) {
    // Keeps Windows from putting up its own error box for a drive without a medium. Restore puts
    // the previous mode back on every return below.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    struct Restore {
        UINT mode;
        ~Restore() { SetErrorMode(mode); }
    } restore{previous};

    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failed(u"The file does not exist.");
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return failed(u"It is a folder, not a file.");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed(u"The file cannot be read.");
    struct Close {
        HANDLE handle;
        ~Close() { CloseHandle(handle); }
    } close{file};
    // A read from a device or a pipe could wait for data that never comes, so these are turned
    // away before the first read.
    if (GetFileType(file) != FILE_TYPE_DISK)
        return failed(u"It is a device or a pipe, not a file.");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return failed(u"The file cannot be read.");
    // A compiled help file may be of any size: its viewer reads it, not we.
    std::string head(4, '\0');
    DWORD got = 0;
    if (!ReadFile(file, head.data(), static_cast<DWORD>(head.size()), &got, nullptr))
        return failed(u"The file cannot be read.");
    // A file of fewer than four bytes leaves a shorter head, which equals neither signature.
    head.resize(got);
    if (head == kHtmlHelpSignature) return {std::string(), Kind::HtmlHelp, {}};
    if (head == kWinHelpSignature) return {std::string(), Kind::WinHelp, {}};
    if (size.QuadPart > kLargestHelpFile)
        return failed(u"It is too large to be a help file.");
    // The file position is already past the head, so the content has to start with those bytes.
    std::string content = std::move(head);
    if (!readAll(file, content)) return failed(u"The file cannot be read.");
    // The size is checked again because other programs may write to the file while it is open
    // here, and it can have grown since GetFileSizeEx.
    if (content.size() > kLargestHelpFile)
        return failed(u"It is too large to be a help file.");
    return {std::move(content), Kind::Other, {}};
}

// HtmlHelpW from hhctrl.ocx, loaded on the first request for HTML Help and
// kept for the rest of the run, as HTML Help's windows live on with it.
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
// Set once HTML Help has been loaded by a request.
HtmlHelpFunction loadedHtmlHelp = nullptr;

bool callHtmlHelp(HWND caller, const std::wstring& file, UINT command, DWORD_PTR data) {
    // Runs on the first call only. If the library or the function is not found, the null is kept
    // and later calls answer false without another try.
    static const HtmlHelpFunction htmlHelp = []() -> HtmlHelpFunction {
        HMODULE library = LoadLibraryW(L"hhctrl.ocx");
        if (library == nullptr) return nullptr;
        return reinterpret_cast<HtmlHelpFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpW")));
    }();
    // Lets the destructor close the windows without loading the library just for that.
    loadedHtmlHelp = htmlHelp;
    return htmlHelp != nullptr && htmlHelp(caller, file.c_str(), command, data) != nullptr;
}

bool callWinHelp(HWND caller, const std::wstring& file, UINT command, ULONG_PTR data) {
    return WinHelpW(caller, file.c_str(), command, data) != FALSE;
}

// A short name for the copy of one help file, the same for each request
// about that file: its title and a hash of its full path, letter case aside.
std::wstring pageNameOf(const std::wstring& path) {
    std::wstring full(32768, L'\0');
    // On success the length leaves out the closing NUL and is below the buffer size. Zero means
    // failure and a larger number means too little room; in both cases the path is used as given.
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()),
                                          full.data(), nullptr);
    full.resize(length > 0 && length < full.size() ? length : 0);
    if (full.empty()) full = path;
    std::uint32_t hash = 2166136261U;
    // Upper case makes "C:\Docs\a.hlp" and "c:\docs\A.HLP" hash alike, while files of the same
    // title in different folders get different names. The multiplication wraps round in 32 bits.
    for (const wchar_t c : win32::upperCase(full)) {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 16777619U;
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring title = slash == std::wstring::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, and other characters are then replaced: "My guide.v2.hlp"
    // becomes "My_guide_v2". No quote or markup character is left, which redirectPage relies on.
    if (const std::size_t dot = title.find_last_of(L'.'); dot != std::wstring::npos)
        title.resize(dot);
    std::wstring name;
    for (const wchar_t c : title)
        name += (std::iswalnum(c) || c == L'-' || c == L'_') ? c : L'_';
    if (name.empty()) name = L"help";
    name += L'-';
    // Writes the hash as eight hex digits, highest first: 0x1A2B3C4D ends the name with
    // "-1a2b3c4d".
    for (int shift = 28; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    return name;
}

bool writeFile(const std::wstring& path, const std::string& content) {
    // CREATE_ALWAYS replaces the copy from an earlier request, so the browser gets the help file's
    // present content.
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
    // The first call only measures and the second fills the string. Empty text or a failed
    // conversion gives size 0 and an empty result.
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
    // `target` goes in unescaped, so it must hold no quotes or markup. Being relative, it is
    // looked up in the folder the page itself is in.
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
           "<meta http-equiv=\"refresh\" content=\"0; url=" + target + "\">\r\n"
           "<title>VB Alertsmith Help</title>\r\n</head>\r\n<body>\r\n"
           "<p><a href=\"" + target + "\">Show the help topic</a></p>\r\n</body>\r\n</html>\r\n";
}

}  // namespace

Win32HelpViewer::Win32HelpViewer(OpenFunction open, HelpApi api)
    : m_open(std::move(open)), m_api(std::move(api)) {
    if (!m_api.htmlHelp) m_api.htmlHelp = &callHtmlHelp;
    if (!m_api.winHelp) m_api.winHelp = &callWinHelp;
    if (!m_open) {
        m_open = [](const std::wstring& file, HWND over) {
            SHELLEXECUTEINFOW execute{};
            execute.cbSize = sizeof(execute);
            // The flags ask for the process handle, which the caller must then close, and keep
            // Windows from showing its own error box, since report gives the message. The handle
            // can be null even on success, for instance when a running program takes the file.
            execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
            execute.hwnd = over;
            execute.lpVerb = L"open";
            execute.lpFile = file.c_str();
            execute.nShow = SW_SHOWNORMAL;
            if (!ShellExecuteExW(&execute)) return Opened{};
            return Opened{true, execute.hProcess};
        };
    }
}

// The pointer is shared by all viewers, and HH_CLOSE_ALL also closes windows opened through
// another one.
Win32HelpViewer::~Win32HelpViewer() {
    // HTML Help's windows are closed before the program ends, while its
    // library is still whole, as HTML Help asks of the programs that use it.
    if (loadedHtmlHelp != nullptr) loadedHtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

std::wstring Win32HelpViewer::pageFolder() const {
    if (!m_pageFolder.empty()) return m_pageFolder;
    std::wstring temp(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    // GetTempPathW's result ends in a backslash, so the folder name is appended directly. If the
    // call fails, that name stands alone, relative to the current directory.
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
    if (read.kind == Kind::HtmlHelp) {
        showHtmlHelp(path, helpFile, command, context, owner);
        return;
    }
    if (read.kind == Kind::WinHelp) {
        showWinHelp(path, helpFile, command, context, owner);
        return;
    }
    // Markup is checked before the extension, so an HTML file with an extension from kProgramTypes
    // is shown in the browser as a copy named .html and is not started itself.
    if (isHtml(*read.content)) {
        showHtml(helpFile, *read.content, command, context, owner);
        return;
    }
    if (isProgramType(path)) {
        report(helpFile, u"It is a program or a script, not a help file.");
        return;
    }
    // The file itself is opened here, not a copy, and the command and context have no effect.
    // Closing the handle does not end the program.
    const Opened opened = m_open(path, owner);
    if (opened.process != nullptr) CloseHandle(opened.process);
    if (!opened.ok) report(helpFile, u"Windows has no program set up to open this kind of file.");
}

void Win32HelpViewer::showHtmlHelp(const std::wstring& path, const std::u16string& helpFile,
                                   HelpCommand command, std::int32_t context, HWND over) {
    // Context 0 means the contents. Other numbers go through DWORD below, so -1 is passed as
    // 0xFFFFFFFF and is not widened to 64 one-bits in a 64-bit program.
    const bool topic = command == HelpCommand::Context && context != 0;
    // HTML Help opens no window for a context number the file does not map
    // to a topic: the contents are shown then, and the message says why.
    if (topic && m_api.htmlHelp(over, path, HH_HELP_CONTEXT,
                                static_cast<DWORD_PTR>(static_cast<DWORD>(context))))
        return;
    if (!m_api.htmlHelp(over, path, HH_DISPLAY_TOPIC, 0)) {
        report(helpFile, u"HTML Help cannot open it.");
        return;
    }
    if (topic) reportNoTopic(helpFile, context);
}

void Win32HelpViewer::showWinHelp(const std::wstring& path, const std::u16string& helpFile,
                                  HelpCommand command, std::int32_t context, HWND over) {
    // Makes a single call, with no second try at the contents as in showHtmlHelp.
    const bool opened =
        command == HelpCommand::Context && context != 0
            ? m_api.winHelp(over, path, HELP_CONTEXT, static_cast<ULONG_PTR>(static_cast<DWORD>(context)))
            : m_api.winHelp(over, path, HELP_CONTENTS, 0);
    if (!opened) report(helpFile, u"Windows Help cannot open it.");
}

void Win32HelpViewer::showHtml(const std::u16string& helpFile, const std::string& content,
                               HelpCommand command, std::int32_t context, HWND over) {
    const std::wstring folder = pageFolder();
    // The result is not needed: the folder may exist from an earlier request, and if it could not
    // be made, writeFile fails next and the user is told.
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
        // For the name "guide-1a2b3c4d" and context 12 this is "guide-1a2b3c4d-context-12.html",
        // which leads on to "guide-1a2b3c4d.html#context-12". Both files must be in the same
        // folder for that.
        page = folder + L"\\" + name + L"-context-" + std::to_wstring(context) + L".html";
        if (!writeFile(page, redirectPage(utf8Of(name) + ".html#" + anchorOf(context)))) {
            report(helpFile, u"No copy of it could be written for the web browser.");
            return;
        }
    }
    const std::u16string noBrowser =
        u"No web browser is set up to show it. Its page is \"" + win32::fromWide(page) + u"\".";
    const Opened opened = m_open(page, over);
    if (!opened.ok) {
        if (opened.process != nullptr) CloseHandle(opened.process);
        report(helpFile, noBrowser);
        return;
    }
    // The callback holds copies of both strings, because showHtml's arguments and locals may be
    // gone when it runs. It also uses `this`, so it must not run once the viewer is destroyed.
    m_launches.watch(opened.process, [this, helpFile, noBrowser] { report(helpFile, noBrowser); });
    if (command == HelpCommand::Context && !topic) reportNoTopic(helpFile, context);
}

void Win32HelpViewer::reportNoTopic(const std::u16string& helpFile, std::int32_t context) {
    if (m_messageBox == nullptr) return;
    m_messageBox->show(u"The help file \"" + helpFile + u"\" has no topic for the help context " +
                           win32::fromWide(std::to_wstring(context)) +
                           u".\rIts contents are shown instead.",
                       48, std::u16string(kHelpTitle));
}

// The message box is not owned and must outlive its use here, including calls from a watched
// launch. While none is set, the failure passes without a message.
void Win32HelpViewer::report(const std::u16string& helpFile, const std::u16string& reason) {
    if (m_messageBox == nullptr) return;
    m_messageBox->show(u"Cannot show the help file \"" + helpFile + u"\".\r" + reason, 48,
                       std::u16string(kHelpTitle));
}

}  // namespace platform
