#pragma once

#include <QDateTime>
#include <QMap>
#include <QSize>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Services.h"

namespace fakes {

struct MessageBoxCall {
    QString prompt;
    int style = 0;
    std::optional<QString> title;
    QString helpFile;
    std::int32_t helpContext = 0;
};

// Records every box; answers from `answers` in order, then with the first
// button of the box's set. `onShow`, when set, runs while the "box is open"
// (before the answer is taken), so a test can look at the window then.
class FakeMessageBoxService : public platform::MessageBoxService {
public:
    int show(const QString& prompt, int style, const std::optional<QString>& title,
             const QString& helpFile, std::int32_t helpContext) override;

    // The code of the first button of the set in `style` (OK, Abort, Yes or Retry).
    static int firstButton(int style);

    std::vector<MessageBoxCall> calls;
    std::deque<int> answers;
    std::function<void(const MessageBoxCall&)> onShow;
};

class FakeClipboard : public platform::Clipboard {
public:
    void setText(const QString& text) override { texts.push_back(text); }
    // The clipboard as a user would paste it: the last text set, if any.
    [[nodiscard]] std::optional<QString> current() const {
        return texts.empty() ? std::nullopt : std::optional<QString>(texts.back());
    }
    std::vector<QString> texts;
};

// Answers from `answers` in order (empty optional = the user cancelled);
// cancels when the script is used up.
class FakeFileDialog : public platform::FileDialog {
public:
    std::optional<QString> getOpenFileName(const platform::FileOpenRequest& request,
                                           QWidget* parent) override;
    std::vector<platform::FileOpenRequest> requests;
    std::deque<std::optional<QString>> answers;
};

struct HelpCall {
    QString helpFile;
    platform::HelpCommand command;
    std::int32_t context;
    QWidget* over;
};

class FakeHelpViewer : public platform::HelpViewer {
public:
    void showHelp(const QString& helpFile, platform::HelpCommand command, std::int32_t context,
                  QWidget* over) override {
        calls.push_back({helpFile, command, context, over});
    }
    std::vector<HelpCall> calls;
};

// A file system of the files a test adds: path -> listed name and time.
class FakeFileSystem : public platform::FileSystem {
public:
    void addFile(const QString& path, const QString& listedName,
                 const QDateTime& modified = QDateTime()) {
        files[path] = listedName;
        times[path] = modified;
    }
    std::optional<QString> listFile(const QString& path) override;
    std::optional<QDateTime> lastModified(const QString& path) override;
    QMap<QString, QString> files;
    QMap<QString, QDateTime> times;
    std::vector<QString> listed;
};

class FakeDesktop : public platform::Desktop {
public:
    void beep() override { ++beeps; }
    QSize screenSize() override { return screen; }
    void endProgram(int exitCode) override { endCodes.push_back(exitCode); }
    int beeps = 0;
    QSize screen{1280, 1024};
    std::vector<int> endCodes;
};

class FakeAppInfo : public platform::AppInfo {
public:
    QString programFolder() override { return folder; }
    QString executablePath() override { return executable; }
    QString productName() override { return product; }
    std::int16_t versionMajor() override { return major; }
    std::int16_t versionMinor() override { return minor; }
    std::int16_t versionRevision() override { return revision; }
    QString legalCopyright() override { return copyright; }
    QString folder = QStringLiteral("/opt/alertsmith");
    QString executable = QStringLiteral("/opt/alertsmith/alertsmith");
    QString product = QStringLiteral("VB Alertsmith");
    std::int16_t major = 2, minor = 3, revision = 1;
    QString copyright = QStringLiteral("Copyright (C) 2026 The Alertsmith developers");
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
