#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

namespace ui {
class frmMsgMain;
}

namespace app {

class ShellApplication;

// A failure with the description and number the error report shows. Code of
// ours throws it where a failure has a number of its own (53 "File not found").
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(const QString& description, std::int32_t number);
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] std::int32_t number() const { return m_number; }

private:
    QString m_description;
    std::int32_t m_number;
};

// What the error report says of a failure.
struct FailureReport {
    QString description;
    std::int32_t number = 0;
    bool operator==(const FailureReport&) const = default;
};

// Number given to a failure that carries no number of its own (any other
// exception): the Visual Basic run-time error "Internal error".
inline constexpr std::int32_t kInternalErrorNumber = 51;

// The description and number of the failure `failure` holds:
// RuntimeError as it stands; std::bad_alloc "Out of memory" (7);
// std::overflow_error "Overflow" (6); any other std::exception its what()
// (or "Internal error" when that is empty) with kInternalErrorNumber;
// anything else "Internal error" with kInternalErrorNumber.
[[nodiscard]] FailureReport DescribeFailure(const std::exception_ptr& failure);

// The five-line prompt of the error report, lines joined by a carriage return alone.
[[nodiscard]] QString ErrorReportPrompt(const FailureReport& failure);
inline const QString kErrorReportTitle = QStringLiteral("Error Message");

// Shows the error report (style 0, title "Error Message"). Never throws.
void ShowErrorReport(platform::MessageBoxService& messageBox, const FailureReport& failure);

// Asks "Exit this program?" (style 33, title "Exit Program"); true when the
// user answered OK and the window is to unload.
[[nodiscard]] bool ConfirmExit(platform::MessageBoxService& messageBox);

// The application help file: "alertsmith.hlp" in the program folder, or, when
// it is not there, where an installation puts it (the program in <prefix>/bin,
// the help file in <prefix>/share/alertsmith). The path beside the program is
// the answer when neither exists: nothing checks it before the viewer opens it.
[[nodiscard]] QString ApplicationHelpFile(platform::AppInfo& appInfo, platform::FileSystem& files);
inline const QString kHelpFileName = QStringLiteral("alertsmith.hlp");

// The steps of start-up that can fail, in the order Main runs them.
enum class StartupStep {
    InitMsgboxSetting,   // the setting takes its defaults
    LoadWindow,          // the window is built, hidden, and its Load handler runs
    CenterForm,          // the window is centred on the screen
    ChangePasteSetting,  // the copy style is brought in step with the window
    ShowWindow,          // the window is shown and the event loop runs
};

// Seams of Main for tests; both may be left empty.
struct StartupHooks {
    // Runs before each step; an exception thrown there is a failure of that step.
    std::function<void(StartupStep)> beforeStep;
    // Runs once inside the event loop, after the window is shown; a test drives
    // the window from here and ends by closing it.
    std::function<void(ui::frmMsgMain&)> running;
};

// Start-up: defaults, the hidden window with its Load handler, centring, the
// copy style, then the window shown until it unloads. A failure on the way
// shows the error report and ends the program through desktop.endProgram
// without the window ever being shown. While the window runs, a failure that
// escapes an event handler is reported through `application` (when given) and
// the window keeps running. Returns the program's exit status: 0 after a
// normal end, kStartupFailureExitCode after the error report.
int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application = nullptr, const StartupHooks& hooks = {});
inline constexpr int kStartupFailureExitCode = 1;

}  // namespace app
