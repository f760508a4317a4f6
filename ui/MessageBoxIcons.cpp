#include "MessageBoxIcons.h"

#include <QGuiApplication>
#include <QLatin1StringView>

namespace ui {

bool iconThemeMayHoldDialogIcons() {
    // Without a desktop that chooses an icon theme (a plain X session, a
    // window manager alone) Qt names "hicolor", the fallback theme every theme
    // inherits. It holds the programs' own icons, not the stock dialog
    // icons, so a search there comes back empty and the style falls back to
    // its built-in pictures anyway. The search is one of the dearest steps of
    // start-up all the same: it reads the theme's index and cache and walks
    // its folders and /usr/share/pixmaps for each name it tries.
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1StringView("hicolor");
}

QIcon messageBoxIcon(const QStyle& style, QStyle::StandardPixmap picture) {
    // A chosen theme's icons match the rest of the desktop: they are worth the search.
    if (iconThemeMayHoldDialogIcons()) return style.standardIcon(picture);
    // The style searches the icon theme only while the application follows
    // the desktop's settings; for this one call it does not, so the style
    // hands its built-in picture straight away. Everything here runs on the
    // GUI thread, so nothing else sees the setting in between.
    const struct Restore {
        bool followsDesktop = QGuiApplication::desktopSettingsAware();
        ~Restore() { QGuiApplication::setDesktopSettingsAware(followsDesktop); }
    } restore;
    QGuiApplication::setDesktopSettingsAware(false);
    return style.standardIcon(picture);
}

}  // namespace ui
