#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The style's standard message-box icon (information, warning, question,
// critical): the icon theme's picture where the desktop has chosen an icon
// theme, else the style's built-in picture, got without searching the icon
// theme (see MessageBoxIcons.cpp for why).
QIcon messageBoxIcon(const QStyle& style, QStyle::StandardPixmap picture);

// Whether the current icon theme is one a desktop chose, and so may hold the
// stock dialog icons; false for no theme and for the bare "hicolor" fallback.
bool iconThemeMayHoldDialogIcons();

}  // namespace ui
