#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ShellActions.h"
#include "platform/Services.h"

namespace presenter {

// The About box's prompt: product and version, the executable's date in the
// locale's long date form, the copyright, the credit and the contact address,
// ten lines joined by a carriage return alone. The date is read afresh each
// time; an executable whose date cannot be read is a RuntimeError
// "File not found" (53).
[[nodiscard]] std::u16string AboutPrompt(platform::AppInfo& appInfo, platform::FileSystem& files,
                                         platform::Desktop& desktop);
inline constexpr std::u16string_view kAboutTitle = u"About...";

// The Bug Report box's prompt, seven lines joined by a carriage return alone.
[[nodiscard]] std::u16string BugReportPrompt();
inline constexpr std::u16string_view kBugReportTitle = u"Bug Report";

// Style of both information boxes: OK only with the information icon.
inline constexpr codegen::StyleValue kInformationStyle =
    codegen::style::vbOKOnly + codegen::style::vbInformation;

// Context numbers of the Help menu's two topics.
inline constexpr std::int32_t kAuthorInfoContext = 11;
inline constexpr std::int32_t kCopyrightNoticeContext = 9;

// Asks "Exit this program?" (OK and Cancel with the question icon, title
// "Exit Program"); true when the user answered OK and the window is to unload.
[[nodiscard]] bool ConfirmExit(platform::MessageBoxService& messageBox);

// The application help file: "alertsmith.hlp" in the program folder, or, when
// it is not there, where an installation puts it (the program in <prefix>/bin,
// the help file in <prefix>/share/alertsmith). The path beside the program is
// the answer when neither exists: nothing checks it before the viewer opens it.
[[nodiscard]] std::u16string ApplicationHelpFile(platform::AppInfo& appInfo,
                                                 platform::FileSystem& files);
inline constexpr std::u16string_view kHelpFileName = u"alertsmith.hlp";

// What the window's menu bar, Help menu and F1 do. None of them touches the
// message box setting or the window's controls. A failure inside one of them
// shows the error report and leaves the window running.
class ShellCommands : public ShellActions {
public:
    explicit ShellCommands(const platform::Services& services);

    // The window's Load handler: names the application help file.
    void Load();
    // The application help file path the help commands open.
    [[nodiscard]] const std::u16string& helpFile() const { return m_helpFile; }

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
    std::u16string m_helpFile;
};

}  // namespace presenter
