#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "Win32LaunchWatch.h"
#include "platform/HelpViewer.h"

namespace platform {

class MessageBoxService;

// Help in the user's own programs, as their boxes open it. A compiled HTML
// Help file (.chm) opens in HTML Help at the topic of the context number
// (HtmlHelpW, HH_HELP_CONTEXT), a Windows Help file in WinHelp at it
// (WinHelpW, HELP_CONTEXT); the contents command, and context 0, open them at
// their contents. An HTML help file (the program's own, though it is named
// .hlp, and any HTML file the user names) opens in the user's web browser at
// its contents or at the topic whose anchor is "context-<number>": the file
// is handed over as a copy named .html, which the browser shows as a page, and
// a topic through a small page that sends the browser on to the anchor, since
// the shell drops the anchor of an address it is given. Any other kind of
// file (a document) opens in the program Windows opens that kind of file
// with, at its start; programs and scripts are never started.
//
// A file that cannot be shown gets a message naming it (style 48, title
// "Help"), and when no browser shows the page, the message names the page too,
// for the user to open by hand; a context number the file has no topic for
// shows the contents and says so.
class Win32HelpViewer : public HelpViewer {
public:
    // What a program that opens a file answers: whether one took it, and the
    // process it started, if any, which the viewer watches and closes (a
    // launcher that then ends in failure did not show the file either).
    struct Opened {
        bool ok = false;
        HANDLE process = nullptr;
    };
    // What opens a file: ShellExecuteExW's "open", or a test's stand-in.
    using OpenFunction = std::function<Opened(const std::wstring& file, HWND over)>;
    // What asks Windows's own help viewers: by default HtmlHelpW of
    // hhctrl.ocx (loaded when first needed) and WinHelpW; in a test, stand-ins
    // that record the call. Each is given the calling window, the file, the
    // command and its data, and answers whether the viewer took the request
    // (HtmlHelpW: whether it opened its window).
    struct HelpApi {
        std::function<bool(HWND caller, const std::wstring& file, UINT command, DWORD_PTR data)>
            htmlHelp;
        std::function<bool(HWND caller, const std::wstring& file, UINT command, ULONG_PTR data)>
            winHelp;
    };

    explicit Win32HelpViewer(OpenFunction open = {}, HelpApi api = {});
    ~Win32HelpViewer() override;

    // Where messages about a file that cannot be shown go.
    void setMessageBox(MessageBoxService* messageBox) { m_messageBox = messageBox; }
    // The folder the pages for the browser are written to; by default a
    // folder of the user's temporary folder.
    void setPageFolder(std::wstring folder) { m_pageFolder = std::move(folder); }

    void showHelp(const std::u16string& helpFile, HelpCommand command, std::int32_t context,
                  WindowHandle over) override;

private:
    void showHtml(const std::u16string& helpFile, const std::string& content,
                  HelpCommand command, std::int32_t context, HWND over);
    void showHtmlHelp(const std::wstring& path, const std::u16string& helpFile, HelpCommand command,
                      std::int32_t context, HWND over);
    void showWinHelp(const std::wstring& path, const std::u16string& helpFile, HelpCommand command,
                     std::int32_t context, HWND over);
    void report(const std::u16string& helpFile, const std::u16string& reason);
    void reportNoTopic(const std::u16string& helpFile, std::int32_t context);
    [[nodiscard]] std::wstring pageFolder() const;

    OpenFunction m_open;
    HelpApi m_api;
    Win32LaunchWatch m_launches;
    MessageBoxService* m_messageBox = nullptr;
    std::wstring m_pageFolder;
};

}  // namespace platform
