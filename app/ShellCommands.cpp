/*
 * Carries out the window's menu and help commands through the platform services and builds the
 * texts of the two information boxes. The commands the window calls run inside reportingFailures,
 * which turns an exception into an error report and an empty result. Load has to run before the
 * help commands, since they open the path it stores.
 */
#include "ShellCommands.h"

#include <QLocale>
#include <QStringList>

#include "Contact.h"
#include "modMain.h"

namespace app {

namespace {
const QString kLineBreak = QStringLiteral("\r");
}  // namespace

// A failure the commands leave unhandled gets the error report here, where it
// leaves our code, and the window goes on: the same as for any handler's
// failure, without unwinding through the toolkit's own frames.
template <typename Command>
auto ShellCommands::reportingFailures(Command&& command) -> decltype(command()) {
    try {
        return command();
    } catch (...) {
        ShowErrorReport(m_services.messageBox, DescribeFailure(std::current_exception()));
        // Value-initialises the result: false for a bool command, nothing for a void one.
        return decltype(command())();
    }
}

QString AboutPrompt(platform::AppInfo& appInfo, platform::FileSystem& files) {
    const auto modified = files.lastModified(appInfo.executablePath());
    // Thrown before any text is built; when called from about(), it ends in the error report and
    // no About box appears.
    if (!modified) throw RuntimeError(QStringLiteral("File not found"), 53);
    // Version numbers 2, 1 and 5 read " Version 2.1 Revision 5" after the product name. The empty
    // strings become blank lines once joined.
    const QStringList lines = {
        appInfo.productName() + QStringLiteral(" Version ") +
            QString::number(appInfo.versionMajor()) + QStringLiteral(".") +
            QString::number(appInfo.versionMinor()) + QStringLiteral(" Revision ") +
            QString::number(appInfo.versionRevision()),
        QStringLiteral("Released on ") + QLocale().toString(modified->date(), QLocale::LongFormat),
        QString(),
        appInfo.legalCopyright(),
        QString(),
        QStringLiteral("Based on idea from Morwick"),
        QString(),
        QString(),
        QStringLiteral("If you like the program, just e-mail to ") + kContactEmail +
            QStringLiteral("   "),
        QStringLiteral("All comments and suggestions are welcomed"),
    };
    return lines.join(kLineBreak);
}

QString BugReportPrompt() {
    const QStringList lines = {
        QStringLiteral("Please report any bug you encountered to me"),
        QStringLiteral("by e-mailing to ") + kContactEmail,
        QString(),
        QStringLiteral("Thank you for your support!"),
        QString(),
        QStringLiteral("Kestrane"),
        QStringLiteral("Program Author"),
    };
    return lines.join(kLineBreak);
}

ShellCommands::ShellCommands(const platform::Services& services) : m_services(services) {}

// Not wrapped in reportingFailures: an exception from here reaches the caller.
void ShellCommands::Load() {
    m_helpFile = ApplicationHelpFile(m_services.appInfo, m_services.files);
}

bool ShellCommands::confirmExit() {
    return reportingFailures([this] { return ConfirmExit(m_services.messageBox); });
}

void ShellCommands::bugReport() {
    reportingFailures([this] {
        m_services.messageBox.show(BugReportPrompt(), kInformationStyle, kBugReportTitle);
    });
}

void ShellCommands::helpContents() {
    reportingFailures([this] {
        m_services.help.showHelp(m_helpFile, platform::HelpCommand::Contents, 0, nullptr);
    });
}

void ShellCommands::helpTopic(std::int32_t context) {
    reportingFailures([this, context] {
        m_services.help.showHelp(m_helpFile, platform::HelpCommand::Context, context, nullptr);
    });
}

void ShellCommands::about() {
    // The prompt is built inside the wrapped command, so a failure to read the date is reported
    // like one from the box itself.
    reportingFailures([this] {
        m_services.messageBox.show(AboutPrompt(m_services.appInfo, m_services.files),
                                   kInformationStyle, kAboutTitle);
    });
}

}  // namespace app
