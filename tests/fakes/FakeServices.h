#pragma once

// Fakes of every platform service: each records its calls and answers from
// a script. Plain C++, so that tests of the plain C++ layers need no Qt.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace fakes {

struct MessageBoxCall {
    std::u16string prompt;
    codegen::StyleValue style = 0;
    std::optional<std::u16string> title;
    std::u16string helpFile;
    std::int32_t helpContext = 0;
};

// Records every box; answers from `answers` in order, then with the first
// button of the box's set. `onShow`, when set, runs while the "box is open"
// (before the answer is taken), so a test can look at the window then.
class FakeMessageBoxService : public platform::MessageBoxService {
public:
    int show(const std::u16string& prompt, codegen::StyleValue style,
             const std::optional<std::u16string>& title, const std::u16string& helpFile,
             std::int32_t helpContext) override;

    // The code of the first button of the set in `style` (OK, Abort, Yes or Retry).
    static int firstButton(codegen::StyleValue style);

    std::vector<MessageBoxCall> calls;
    std::deque<int> answers;
    std::function<void(const MessageBoxCall&)> onShow;
};

class FakeClipboard : public platform::Clipboard {
public:
    // Takes the text unless another program holds the clipboard (`held`).
    bool setText(const std::u16string& text) override {
        if (held) return false;
        texts.push_back(text);
        return true;
    }
    // What another program left there: the last text set, else nothing.
    [[nodiscard]] std::u16string text() override { return current().value_or(u""); }
    [[nodiscard]] std::optional<std::u16string> textToRead() override {
        if (declinesToHandOver) return std::nullopt;
        return text();
    }
    // The clipboard as a user would paste it: the last text set, if any.
    [[nodiscard]] std::optional<std::u16string> current() const {
        return texts.empty() ? std::nullopt : std::optional<std::u16string>(texts.back());
    }
    std::vector<std::u16string> texts;
    // Another program has the clipboard open: every setText fails and leaves it as it was.
    bool held = false;
    // The text is asked of the user, who cancels (a web page's paste field).
    bool declinesToHandOver = false;
};

// Answers from `answers` in order (empty optional = the user cancelled);
// cancels when the script is used up.
class FakeFileDialog : public platform::FileDialog {
public:
    std::optional<std::u16string> getOpenFileName(const platform::FileOpenRequest& request,
                                                  platform::WindowHandle parent) override;
    std::vector<platform::FileOpenRequest> requests;
    std::vector<platform::WindowHandle> parents;
    std::deque<std::optional<std::u16string>> answers;
};

struct HelpCall {
    std::u16string helpFile;
    platform::HelpCommand command;
    std::int32_t context;
    platform::WindowHandle over;
};

class FakeHelpViewer : public platform::HelpViewer {
public:
    void showHelp(const std::u16string& helpFile, platform::HelpCommand command,
                  std::int32_t context, platform::WindowHandle over) override {
        calls.push_back({helpFile, command, context, over});
    }
    std::vector<HelpCall> calls;
};

// A file system of the files a test adds: path -> listed name and time.
class FakeFileSystem : public platform::FileSystem {
public:
    void addFile(const std::u16string& path, const std::u16string& listedName,
                 const std::optional<platform::DateTime>& modified = std::nullopt) {
        files[path] = listedName;
        times[path] = modified;
    }
    std::optional<std::u16string> listFile(const std::u16string& path) override;
    std::optional<platform::DateTime> lastModified(const std::u16string& path) override;
    std::map<std::u16string, std::u16string> files;
    std::map<std::u16string, std::optional<platform::DateTime>> times;
    std::vector<std::u16string> listed;
};

// The desktop of a user in the United States: the long date reads
// "Tuesday, March 3, 2026".
class FakeDesktop : public platform::Desktop {
public:
    void beep() override { ++beeps; }
    platform::Size screenSize() override { return screen; }
    std::u16string longDate(const platform::DateTime& when) override;
    void endProgram(int exitCode) override { endCodes.push_back(exitCode); }
    int beeps = 0;
    platform::Size screen{1280, 1024};
    std::vector<int> endCodes;
};

class FakeAppInfo : public platform::AppInfo {
public:
    std::u16string programFolder() override { return folder; }
    std::u16string executablePath() override { return executable; }
    std::u16string productName() override { return product; }
    std::int16_t versionMajor() override { return major; }
    std::int16_t versionMinor() override { return minor; }
    std::int16_t versionRevision() override { return revision; }
    std::u16string legalCopyright() override { return copyright; }
    std::u16string folder = u"/opt/alertsmith";
    std::u16string executable = u"/opt/alertsmith/alertsmith";
    std::u16string product = u"VB Alertsmith";
    std::int16_t major = 2, minor = 3, revision = 1;
    std::u16string copyright = u"Copyright (C) 2026 The Alertsmith developers";
};

// All fakes together, and the Services that point at them.
struct FakeServices {
    FakeMessageBoxService messageBox;
    FakeClipboard clipboard;
    FakeFileDialog fileDialog;
    FakeHelpViewer help;
    FakeFileSystem files;
    FakeDesktop desktop;
    FakeAppInfo appInfo;
    [[nodiscard]] platform::Services services() {
        return {messageBox, clipboard, fileDialog, help, files, desktop, appInfo};
    }
};

}  // namespace fakes
