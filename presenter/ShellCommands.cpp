/*
 * Carries out the commands of the menu and F1: it composes the About and Bug Report texts, asks
 * before exit and passes help requests to the viewer. Each command override hands its work as a
 * lambda to reportingFailures, so an exception ends in an error box and not in the caller. Load
 * has to run before the help commands, because it fills the path they open; until then the path is
 * empty.
 */
#include "ShellCommands.h"

#include "Contact.h"
#include "ErrorReport.h"
#include "Text.h"

namespace presenter {

namespace {

// The folder above `folder` ("/opt/app/bin" gives "/opt/app"); "" for the root.
std::u16string parentFolder(std::u16string folder) {
    while (!folder.empty() && (folder.back() == u'/' || folder.back() == u'\\')) folder.pop_back();
    // With trailing separators gone, "/opt/app/bin/" has its last one at index 8 and keeps the 8
    // characters before it; "/opt" and "C:" both give an empty string.
    const std::size_t separator = folder.find_last_of(u"/\\");
    return separator == std::u16string::npos ? std::u16string() : folder.substr(0, separator);
}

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
        // Value-initialises the command's result: false for bool, while for void the expression is
        // simply void, so one template serves both kinds of command.
        return decltype(command())();
    }
}

std::u16string AboutPrompt(platform::AppInfo& appInfo, platform::FileSystem& files,
                           platform::Desktop& desktop) {
    const auto modified = files.lastModified(appInfo.executablePath());
    // Thrown before any text is composed; about() runs this inside reportingFailures, so the user
    // gets the error report instead of the box.
    if (!modified) throw RuntimeError(u"File not found", 53);
    const std::u16string version = appInfo.productName() + u" Version " +
                                   DecimalText(appInfo.versionMajor()) + u"." +
                                   DecimalText(appInfo.versionMinor()) + u" Revision " +
                                   DecimalText(appInfo.versionRevision());
    const std::u16string released = u"Released on " + desktop.longDate(*modified);
    const std::u16string copyright = appInfo.legalCopyright();
    const std::u16string contact =
        u"If you like the program, just e-mail to " + std::u16string(kContactEmail) + u"   ";
    // JoinLines takes views, so the strings composed above are named locals that outlive the call.
    return JoinLines({
        version,
        released,
        u"",
        copyright,
        u"",
        u"Based on idea from Morwick",
        u"",
        u"",
        contact,
        u"All comments and suggestions are welcomed",
    });
}

std::u16string BugReportPrompt() {
    const std::u16string contact = u"by e-mailing to " + std::u16string(kContactEmail);
    return JoinLines({
        u"Please report any bug you encountered to me",
        contact,
        u"",
        u"Thank you for your support!",
        u"",
        u"Kestrane",
        u"Program Author",
    });
}

bool ConfirmExit(platform::MessageBoxService& messageBox) {
    return messageBox.show(u"Exit this program?",
                           codegen::style::vbOKCancel + codegen::style::vbQuestion,
                           u"Exit Program") == platform::vbOK;
}

std::u16string ApplicationHelpFile(platform::AppInfo& appInfo, platform::FileSystem& files) {
    const std::u16string folder = appInfo.programFolder();
    // Joined the way the platform writes its paths: a Windows folder (one
    // with "\", or a drive's root "C:") with "\".
    const bool windowsFolder =
        folder.find(u'/') == std::u16string::npos &&
        (folder.find(u'\\') != std::u16string::npos || (folder.size() == 2 && folder[1] == u':'));
    const std::u16string beside =
        folder + (windowsFolder ? u"\\" : u"/") + std::u16string(kHelpFileName);
    // The file beside the program wins when both exist.
    if (files.listFile(beside)) return beside;
    // A program folder of "/opt/app/bin" gives "/opt/app/share/alertsmith/alertsmith.hlp".
    const std::u16string installed =
        parentFolder(folder) + u"/share/alertsmith/" + std::u16string(kHelpFileName);
    if (files.listFile(installed)) return installed;
    return beside;
}

ShellCommands::ShellCommands(const platform::Services& services) : m_services(services) {}

// Looks the path up once, so a help file moved later is not noticed until Load runs again. It is
// not wrapped in reportingFailures: a failure goes to the caller, and RunStartup treats it as a
// failed start.
void ShellCommands::Load() {
    m_helpFile = ApplicationHelpFile(m_services.appInfo, m_services.files);
}

bool ShellCommands::confirmExit() {
    // A question that fails answers false, which keeps the window open.
    return reportingFailures([this] { return ConfirmExit(m_services.messageBox); });
}

void ShellCommands::bugReport() {
    reportingFailures([this] {
        m_services.messageBox.show(BugReportPrompt(), kInformationStyle,
                                   std::u16string(kBugReportTitle));
    });
}

void ShellCommands::helpContents() {
    reportingFailures(
        [this] { m_services.help.showHelp(m_helpFile, platform::HelpCommand::Contents, 0, {}); });
}

void ShellCommands::helpTopic(std::int32_t context) {
    reportingFailures([this, context] {
        m_services.help.showHelp(m_helpFile, platform::HelpCommand::Context, context, {});
    });
}

void ShellCommands::about() {
    reportingFailures([this] {
        m_services.messageBox.show(
            AboutPrompt(m_services.appInfo, m_services.files, m_services.desktop),
            kInformationStyle, std::u16string(kAboutTitle));
    });
}

}  // namespace presenter
