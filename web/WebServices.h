#pragma once

// The platform services of the page: each asks the page's script (page.js)
// for what the desktop programs ask of their toolkit. A box, the clipboard
// and the file chooser answer later in a browser: the C++ waits for them
// (Asyncify suspends it and takes it up again when the answer comes), so
// that the presenter runs here as it does on the desktop.

#include "platform/InputBoxService.h"
#include "platform/Services.h"
#include "presenter/MessageBoxModel.h"

namespace web {

// The page's boxes: the box model, drawn by the page's script (boxes.js),
// which reports every key and click on it; the model says what each does.
class WebMessageBox : public platform::MessageBoxService {
public:
    int show(const std::u16string& prompt, codegen::StyleValue style,
             const std::optional<std::u16string>& title, const std::u16string& helpFile,
             std::int32_t helpContext) override;
    // A box with a field to type into below `prompt`, OK and Cancel: the
    // field's text on OK, nothing on Cancel.
    std::optional<std::u16string> askText(const std::u16string& prompt,
                                          const std::u16string& title);

    // Where the boxes' Help goes.
    void setHelp(platform::HelpViewer& help) { m_help = &help; }

private:
    int run(presenter::MessageBoxModel& model, const std::u16string& helpFile,
            std::int32_t helpContext, std::u16string* fieldText);

    platform::HelpViewer* m_help = nullptr;
};

// The page's input box, drawn by the page's script (boxes.js) from the input
// box model as VB's runtime lays it out, at the setting's place on what the
// browser shows of the page; the script reports every key and click on it,
// and the model says what each does.
class WebInputBox : public platform::InputBoxService {
public:
    std::optional<std::u16string> show(const codegen::InputboxSetting& setting,
                                       platform::WindowHandle parent) override;

    // Where the box's Help goes.
    void setHelp(platform::HelpViewer& help) { m_help = &help; }

private:
    platform::HelpViewer* m_help = nullptr;
};

class WebClipboard : public platform::Clipboard {
public:
    explicit WebClipboard(WebMessageBox& boxes) : m_boxes(boxes) {}
    bool setText(const std::u16string& text) override;
    // The clipboard's text; when the browser will not let the page read it,
    // the page offers a field to paste into and this is what the user pasted
    // (nothing when the user cancelled that field).
    std::u16string text() override;
    std::optional<std::u16string> textToRead() override;

private:
    WebMessageBox& m_boxes;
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
    explicit WebHelpViewer(platform::MessageBoxService& boxes) : m_boxes(boxes) {}
    void showHelp(const std::u16string& helpFile, platform::HelpCommand command,
                  std::int32_t context, platform::WindowHandle over) override;

private:
    platform::MessageBoxService& m_boxes;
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
    WebServices() {
        messageBox.setHelp(help);
        inputBox.setHelp(help);
    }
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    WebMessageBox messageBox;
    WebClipboard clipboard{messageBox};
    WebFileDialog fileDialog;
    WebHelpViewer help{messageBox};
    WebFileSystem files;
    WebDesktop desktop;
    WebAppInfo appInfo;
    WebInputBox inputBox;

    [[nodiscard]] platform::Services services() {
        return {messageBox, clipboard, fileDialog, help, files, desktop, appInfo};
    }
};

}  // namespace web
