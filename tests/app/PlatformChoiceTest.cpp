/*
 * Checks against tables of described environments which Qt platform list is asked for at start and
 * which message is given when no display can be used. Each row hands its environment over as an
 * argument, so the expected result can be read from the row alone. One loop walks each table with
 * non-fatal expectations that print the row's label, so a failing row is named and the later rows
 * still run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/PlatformChoice.h"

namespace {

using app::DisplayEnvironment;

// The environment is filled by position: the value of QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
// then whether the X11 plugin and the Wayland plugin are present. Swapping two neighbours of the
// same type still compiles but tests another case.
struct ChoiceRow {
    const char* what;
    DisplayEnvironment environment;
    // Holds nullopt where no platform is to be named, either because the user has chosen one or
    // because there is no X display.
    std::optional<std::string> platform;
};

TEST(PlatformChoice, XFirstUnlessTheUserChose) {
    // An X display decides the result when the user chose nothing: ":1" gives "xcb;wayland" even
    // with the Wayland plugin absent, as Qt tries the list from left to right.
    const ChoiceRow rows[] = {
        {"X11 desktop", {"", ":0", "", true, true}, "xcb;wayland"},
        {"Wayland desktop with XWayland", {"", ":0", "wayland-0", true, true}, "xcb;wayland"},
        {"XWayland without the Wayland plugin",
         {"", ":1", "wayland-0", true, false},
         "xcb;wayland"},
        {"native Wayland, no X display", {"", "", "wayland-0", true, true}, std::nullopt},
        {"no display at all", {"", "", "", true, true}, std::nullopt},
        {"the user chose Wayland", {"wayland", ":0", "wayland-0", true, true}, std::nullopt},
        {"the user chose X11", {"xcb", ":0", "wayland-0", true, true}, std::nullopt},
        {"the user chose offscreen", {"offscreen", ":0", "", true, true}, std::nullopt},
        {"the user chose a list", {"wayland;xcb", ":0", "wayland-0", true, true}, std::nullopt},
    };
    for (const ChoiceRow& row : rows)
        EXPECT_EQ(app::PlatformToStart(row.environment), row.platform) << row.what;
}

struct MessageRow {
    const char* what;
    DisplayEnvironment environment;
    std::string message;
};

TEST(PlatformChoice, NoDisplayMessageSaysWhatToDo) {
    // The rows fix which cause wins. A platform chosen by the user is reported first, then a
    // missing plugin, then a display that does not answer. With both displays set and no plugin at
    // all, the Wayland package is named, not the X11 one. Only variables that are set are quoted,
    // so ":5" alone gives "(DISPLAY=:5)".
    const MessageRow rows[] = {
        {"nothing set",
         {"", "", "", true, true},
         "alertsmith: there is no display to show the window on (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set): start it from a desktop session"},
        {"Wayland only, Wayland plugin missing",
         {"", "", "wayland-0", true, false},
         "alertsmith: this Wayland desktop needs Qt's Wayland support: install the package "
         "qt6-wayland"},
        {"both displays, no plugin at all",
         {"", ":0", "wayland-0", false, false},
         "alertsmith: this Wayland desktop needs Qt's Wayland support: install the package "
         "qt6-wayland"},
        {"X only, X11 plugin missing",
         {"", ":0", "", false, true},
         "alertsmith: this X11 desktop needs Qt's X11 support: install the package libqt6gui6"},
        {"X display that does not answer",
         {"", ":5", "", true, true},
         "alertsmith: cannot connect to the display (DISPLAY=:5): start it from a desktop session"},
        {"neither display answers",
         {"", ":5", "wayland-9", true, true},
         "alertsmith: cannot connect to the display (DISPLAY=:5, WAYLAND_DISPLAY=wayland-9): "
         "start it from a desktop session"},
        {"Wayland that does not answer",
         {"", "", "wayland-9", true, true},
         "alertsmith: cannot connect to the display (WAYLAND_DISPLAY=wayland-9): start it from a "
         "desktop session"},
        {"chose Wayland, plugin missing",
         {"wayland", ":0", "wayland-0", true, false},
         "alertsmith: the display platform \"wayland\" set in QT_QPA_PLATFORM is not installed: "
         "install the package qt6-wayland"},
        {"chose a list, X11 plugin missing",
         {"wayland-egl;xcb", ":0", "", false, true},
         "alertsmith: the display platform \"wayland-egl;xcb\" set in QT_QPA_PLATFORM is not "
         "installed: install the package libqt6gui6"},
        {"chose a platform that does not start",
         {"xcb", "", "wayland-0", true, true},
         "alertsmith: the display platform \"xcb\" set in QT_QPA_PLATFORM could not be started: "
         "unset QT_QPA_PLATFORM to let the program choose, or start it from a desktop session"},
        {"chose an unknown platform",
         {"nosuch", ":0", "", true, true},
         "alertsmith: the display platform \"nosuch\" set in QT_QPA_PLATFORM could not be "
         "started: unset QT_QPA_PLATFORM to let the program choose, or start it from a desktop "
         "session"},
    };
    for (const MessageRow& row : rows)
        EXPECT_EQ(app::NoDisplayMessage(row.environment), row.message) << row.what;
}

}  // namespace
