#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/HelpViewer.h"

namespace platform {

class MessageBoxService;

// Help in the user's own programs. An HTML help file (the program's own,
// though it is named .hlp, and any HTML file the user names) opens in the
// user's web browser at its contents or at the topic whose anchor is
// "context-<number>": the file is handed over as a copy named .html, which
// the browser shows as a page, and a topic through a small page that sends
// the browser on to the anchor, since the shell drops the anchor of an
// address it is given. Any other kind of file (a Windows Help or HTML Help
// file, a document) opens in the program Windows opens that kind of file
// with, at its start; programs and scripts are never started.
//
// A file that cannot be shown gets a message naming it (style 48, title
// "Help"); a context number the file has no topic for shows the contents and
// says so.
class Win32HelpViewer : public HelpViewer {
public:
    // What opens a file: ShellExecuteW's "open", or a test's stand-in. True
    // when a program took the file.
    using OpenFunction = std::function<bool(const std::wstring& file, HWND over)>;

    explicit Win32HelpViewer(OpenFunction open = {});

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
    void report(const std::u16string& helpFile, const std::u16string& reason);
    [[nodiscard]] std::wstring pageFolder() const;

    OpenFunction m_open;
    MessageBoxService* m_messageBox = nullptr;
    std::wstring m_pageFolder;
};

}  // namespace platform
