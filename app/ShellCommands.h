#pragma once

#include <QString>
#include <cstdint>

#include "platform/Services.h"
#include "ui/ShellActions.h"

namespace app {

// The About box's prompt: product and version, the executable's date in the
// locale's long date form, the copyright, the credit and the contact address,
// ten lines joined by a carriage return alone. The date is read afresh each
// time; an executable whose date cannot be read is a RuntimeError
// "File not found" (53).
[[nodiscard]] QString AboutPrompt(platform::AppInfo& appInfo, platform::FileSystem& files);
inline const QString kAboutTitle = QStringLiteral("About...");

// The Bug Report box's prompt, seven lines joined by a carriage return alone.
[[nodiscard]] QString BugReportPrompt();
inline const QString kBugReportTitle = QStringLiteral("Bug Report");

// Style of both information boxes: OK only with the information icon.
inline constexpr int kInformationStyle = 64;

// Context numbers of the Help menu's two topics.
inline constexpr std::int32_t kAuthorInfoContext = 11;
inline constexpr std::int32_t kCopyrightNoticeContext = 9;

// What the window's menu bar, Help menu and F1 do. None of them touches the
// message box setting or the window's controls. A failure inside one of them
// shows the error report and leaves the window running.
class ShellCommands : public ui::ShellActions {
public:
    explicit ShellCommands(const platform::Services& services);

    // The window's Load handler: names the application help file.
    void Load();
    // The application help file path the help commands open.
    [[nodiscard]] const QString& helpFile() const { return m_helpFile; }

    bool confirmExit() override;
    void bugReport() override;
    void helpContents() override;
    void helpTopic(std::int32_t context) override;
    void about() override;

private:
    // Runs `command`; a failure it leaves unhandled is reported and the
    // command answers with its result type's empty value (false: no exit).
    template <typename Command>
    auto reportingFailures(Command&& command) -> decltype(command());

    platform::Services m_services;
    QString m_helpFile;
};

}  // namespace app
