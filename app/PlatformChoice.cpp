/*
 * Picks the display platform before Qt starts and turns a failed start into one line of advice.
 * The constructor of PlatformStart records the session's environment, may set QT_QPA_PLATFORM,
 * then diverts Qt's messages and standard error. From there control goes one of two ways: a fatal
 * message looks up the installed plugins, prints the advice and ends the process, or release()
 * restores both channels and replays what was held. The message handler and PlatformStart share
 * their state through g_start, so it must be filled before the handler is installed.
 */
#include "PlatformChoice.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace app {

namespace {

// Matches the prefix only, so variants such as "wayland-egl" count too.
bool isWaylandPlatform(const std::string& name) { return name.rfind("wayland", 0) == 0; }

// The package of Debian's that brings the plugin a platform name needs, when
// that plugin is missing.
std::string missingPackage(const std::string& name, const DisplayEnvironment& environment) {
    // An empty result means either that the plugin was found or that the name is not one handled
    // here. The plugin flags must have been filled in by FindPlatformPlugins first, as they start
    // out false.
    if (name == "xcb" && !environment.xcbPlugin) return "libqt6gui6";
    if (isWaylandPlatform(name) && !environment.waylandPlugin) return "qt6-wayland";
    return {};
}

// Splits at semicolons and drops empty parts: "xcb;;wayland" gives "xcb" and "wayland". After the
// last name, start becomes size + 1, which ends the loop; an empty list gives no names.
std::vector<std::string> platformNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        if (end > start) names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

std::optional<std::string> PlatformToStart(const DisplayEnvironment& environment) {
    if (!environment.chosenPlatform.empty() || environment.xDisplay.empty()) return std::nullopt;
    return std::string("xcb;wayland");
}

std::string NoDisplayMessage(const DisplayEnvironment& environment) {
    const std::string program = "alertsmith: ";
    const std::string fromDesktop = "start it from a desktop session";
    if (!environment.chosenPlatform.empty()) {
        const std::string chosen =
            "the display platform \"" + environment.chosenPlatform + "\" set in QT_QPA_PLATFORM";
        // The first name in the list whose plugin is missing decides the message, even if a later
        // name has its plugin.
        for (const std::string& name : platformNames(environment.chosenPlatform)) {
            const std::string package = missingPackage(name, environment);
            if (!package.empty())
                return program + chosen + " is not installed: install the package " + package;
        }
        return program + chosen +
               " could not be started: unset QT_QPA_PLATFORM to let the program choose, or " +
               fromDesktop;
    }
    const bool x = !environment.xDisplay.empty();
    const bool wayland = !environment.waylandDisplay.empty();
    if (!x && !wayland)
        return program + "there is no display to show the window on (neither DISPLAY nor " +
               "WAYLAND_DISPLAY is set): " + fromDesktop;
    // A missing plugin is blamed only when the other display could not have been tried either.
    // With both displays set and only the xcb plugin present, neither this test nor the next
    // holds, and the connection message below is used. With both plugins missing, this test wins.
    if (wayland && !environment.waylandPlugin && !(x && environment.xcbPlugin))
        return program + "this Wayland desktop needs Qt's Wayland support: install the package " +
               "qt6-wayland";
    if (x && !environment.xcbPlugin && !(wayland && environment.waylandPlugin))
        return program + "this X11 desktop needs Qt's X11 support: install the package libqt6gui6";
    std::string displays;
    if (x) displays += "DISPLAY=" + environment.xDisplay;
    if (wayland)
        displays += (x ? ", WAYLAND_DISPLAY=" : "WAYLAND_DISPLAY=") + environment.waylandDisplay;
    return program + "cannot connect to the display (" + displays + "): " + fromDesktop;
}

// An unset variable and an empty one both come out as an empty string, so later code treats them
// alike.
DisplayEnvironment CurrentDisplayEnvironment() {
    DisplayEnvironment environment;
    environment.chosenPlatform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    environment.xDisplay = qEnvironmentVariable("DISPLAY").toStdString();
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    return environment;
}

void FindPlatformPlugins(DisplayEnvironment& environment) {
    // Where Qt looks for platform plugins: its own folder, the folders the
    // user adds, and the one folder the user may name for platforms alone.
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                        QStringLiteral("/platforms")};
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    // Unlike the entries of QT_PLUGIN_PATH, this folder is searched as it stands, without
    // "/platforms" added.
    const QString platformFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformFolder.isEmpty()) folders << platformFolder;
    // The flags are only ever raised, so one match in any folder is enough; a folder that does not
    // exist lists nothing.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.entryList({QStringLiteral("libqxcb.so*")}, QDir::Files).isEmpty())
            environment.xcbPlugin = true;
        if (!dir.entryList({QStringLiteral("libqwayland*.so*")}, QDir::Files).isEmpty())
            environment.waylandPlugin = true;
    }
}

// ---------------------------------------------------------------------------

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// The message handler is a plain function: what it needs lives here while a
// PlatformStart is active.
struct StartState {
    DisplayEnvironment environment;
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    // Standard error while the platform starts: the libraries under Qt write
    // there themselves (libwayland's "XDG_RUNTIME_DIR is invalid or not set"
    // as Qt tries its next platform). Kept back in `scratch`, passed on once the
    // platform is up, dropped when the program says why it cannot start.
    int savedError = -1;
    std::FILE* scratch = nullptr;
};

// Works on the file descriptor, so writes that bypass C's stdio are caught as well. On failure
// scratch stays null, which tells ReleaseStandardError that there is nothing to undo.
void HoldStandardError(StartState& state) {
    state.scratch = std::tmpfile();
    if (state.scratch == nullptr) return;
    // Text already buffered belongs to the real standard error and must leave before the
    // descriptor is redirected.
    std::fflush(stderr);
    state.savedError = dup(STDERR_FILENO);
    if (state.savedError < 0 || dup2(fileno(state.scratch), STDERR_FILENO) < 0) {
        std::fclose(state.scratch);
        state.scratch = nullptr;
    }
}

// Standard error back; what was written meanwhile passed on when `passOn`.
void ReleaseStandardError(StartState& state, bool passOn) {
    if (state.scratch == nullptr) return;
    // Pushes buffered text into the scratch file while the descriptor still points there.
    std::fflush(stderr);
    dup2(state.savedError, STDERR_FILENO);
    close(state.savedError);
    if (passOn) {
        std::rewind(state.scratch);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, state.scratch)) > 0)
            std::fwrite(buffer, 1, n, stderr);
        std::fflush(stderr);
    }
    std::fclose(state.scratch);
    state.scratch = nullptr;
}
std::unique_ptr<StartState> g_start;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The order matters: the plugins are looked up before the message is worded, and standard
    // error is restored before the line is printed, or it would vanish into the scratch file.
    // _Exit runs no destructors or exit handlers.
    if (type == QtFatalMsg) {
        // Qt would abort; the user gets one line that says what to do instead.
        FindPlatformPlugins(g_start->environment);
        ReleaseStandardError(*g_start, false);
        const std::string line = NoDisplayMessage(g_start->environment) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayExitCode);
    }
    // The context holds bare pointers, so its strings are copied to outlast this call.
    g_start->held.push_back({type, QByteArray(context.file), QByteArray(context.function),
                             QByteArray(context.category), context.line, text});
}

}  // namespace

PlatformStart::PlatformStart() {
    // A second PlatformStart made while one is active stays inactive, and its release() does
    // nothing.
    if (g_start) return;
    // The environment is read before the variable is set below; otherwise "xcb;wayland" would look
    // like the user's own choice in NoDisplayMessage.
    g_start = std::make_unique<StartState>(StartState{CurrentDisplayEnvironment(), {}, nullptr});
    if (const auto platform = PlatformToStart(g_start->environment))
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
    g_start->previous = qInstallMessageHandler(holdOrEnd);
    HoldStandardError(*g_start);
    m_active = true;
}

PlatformStart::~PlatformStart() { release(); }

void PlatformStart::release() {
    if (!m_active) return;
    // Makes a repeated call harmless, including the destructor's after an explicit release().
    m_active = false;
    // Ownership moves to a local, so g_start is empty again while the held messages live until the
    // replay is done.
    const std::unique_ptr<StartState> state = std::move(g_start);
    // Standard error comes back before the replay, so the messages reach the real one, after the
    // text from the scratch file.
    ReleaseStandardError(*state, true);
    qInstallMessageHandler(state->previous);
    for (const HeldMessage& message : state->held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        if (state->previous) {
            state->previous(message.type, context, message.text);
        } else {
            const QByteArray line =
                qFormatLogMessage(message.type, context, message.text).toLocal8Bit();
            std::fprintf(stderr, "%s\n", line.constData());
        }
    }
}

}  // namespace app
