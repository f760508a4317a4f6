#pragma once

#include <optional>
#include <string>

namespace app {

// What decides which display platform Qt is started on: the user's choice,
// the displays the session offers, and the platform plugins installed.
struct DisplayEnvironment {
    std::string chosenPlatform;  // QT_QPA_PLATFORM; empty when the user chose none
    std::string xDisplay;        // DISPLAY; empty when there is no X display
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty when there is no Wayland display
    bool xcbPlugin = false;      // Qt's X11 plugin is installed
    bool waylandPlugin = false;  // Qt's Wayland plugin is installed
};

// The platform list to start Qt with, or nothing to leave Qt's own choice.
// With an X display and no choice of the user's, X11 comes first: through
// XWayland a Wayland desktop centres the window, keeps a system modal box on
// top and reports a minimise, none of which its own protocol does. Wayland
// stays as the fallback. A choice of the user's is never overridden.
[[nodiscard]] std::optional<std::string> PlatformToStart(const DisplayEnvironment& environment);

// The one line the program prints when no display platform could be started:
// what is missing and, where a package brings it, which one to install.
[[nodiscard]] std::string NoDisplayMessage(const DisplayEnvironment& environment);

// The environment of this process; the plugins are left to FindPlatformPlugins.
[[nodiscard]] DisplayEnvironment CurrentDisplayEnvironment();

// Notes in `environment` which platform plugins Qt would find. Only a failed
// start needs to know, so start-up does not pay for listing folders.
void FindPlatformPlugins(DisplayEnvironment& environment);

// From before the application object is built until release(): sets the
// platform PlatformToStart names, and turns Qt's abort for a platform it
// cannot start into NoDisplayMessage on stderr and exit status 1. Qt's own
// messages of that time are held back, and passed on once the platform is up.
class PlatformStart {
public:
    PlatformStart();
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The platform is up: Qt's messages go their usual way again.
    void release();

private:
    bool m_active = false;
};
inline constexpr int kNoDisplayExitCode = 1;

}  // namespace app
