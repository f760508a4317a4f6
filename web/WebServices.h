#pragma once

// The platform services of the page: each asks the page's script (page.js)
// for what the desktop programs ask of their toolkit. A box, the clipboard
// and the file chooser answer later in a browser: the C++ waits for them
// (Asyncify suspends it and takes it up again when the answer comes), so
// that the presenter runs here as it does on the desktop.

#include "platform/Services.h"

namespace web {

class WebMessageBox : public platform::MessageBoxService {
public:
    int show(const std::u16string& prompt, codegen::StyleValue style,
             const std::optional<std::u16string>& title, const std::u16string& helpFile,
             std::int32_t helpContext) override;
};

class WebClipboard : public platform::Clipboard {
public:
    bool setText(const std::u16string& text) override;
    // The clipboard's text; when the browser will not let the page read it,
    // the page offers a field to paste into and this is what the user pasted
    // (nothing when the user cancelled that field).
    std::u16string text() override;
    std::optional<std::u16string> textToRead() override;
};

// The page cannot reach the user's disk: the chosen file's name is all a
// browser tells.
class WebFileDialog : public platform::FileDialog {
public:
    std::optional<std::u16string> getOpenFileName(const platform::FileOpenRequest& request,
                                                  platform::WindowHandle parent) override;
};

// The program's help is pages beside the page; other help files cannot be
// opened from a page.
class WebHelpViewer : public platform::HelpViewer {
public:
    void showHelp(const std::u16string& helpFile, platform::HelpCommand command,
                  std::int32_t context, platform::WindowHandle over) override;
};

// The page cannot look at the user's disk: every named file is taken to be
// there, so a help file name is used as typed.
class WebFileSystem : public platform::FileSystem {
public:
    std::optional<std::u16string> listFile(const std::u16string& path) override;
    // The page's own build date, for the About box.
    std::optional<platform::DateTime> lastModified(const std::u16string& path) override;
};

class WebDesktop : public platform::Desktop {
public:
    void beep() override;
    platform::Size screenSize() override;
    std::u16string longDate(const platform::DateTime& when) override;
    // A page cannot end itself: it shows that the program has ended.
    void endProgram(int exitCode) override;
};

class WebAppInfo : public platform::AppInfo {
public:
    std::u16string programFolder() override;
    std::u16string executablePath() override;
    std::u16string productName() override;
    std::int16_t versionMajor() override;
    std::int16_t versionMinor() override;
    std::int16_t versionRevision() override;
    std::u16string legalCopyright() override;
};

// Every service of the page, in one place for the start-up.
struct WebServices {
    WebMessageBox messageBox;
    WebClipboard clipboard;
    WebFileDialog fileDialog;
    WebHelpViewer help;
    WebFileSystem files;
    WebDesktop desktop;
    WebAppInfo appInfo;

    [[nodiscard]] platform::Services services() {
        return {messageBox, clipboard, fileDialog, help, files, desktop, appInfo};
    }
};

}  // namespace web
