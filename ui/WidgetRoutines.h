#pragma once

class QWidget;

namespace platform {
class Desktop;
}  // namespace platform

namespace ui {

// Selects the whole text of a QLineEdit or QPlainTextEdit, so that typing replaces it.
void SelectAllText(QWidget* textBox);

// Moves the window, keeping its size, so that its frame is centred on the screen.
void CenterForm(QWidget& window, platform::Desktop& desktop);

// A window not shown yet has no frame: a window manager adds its border and
// caption only once the window is mapped, which puts a window centred before
// then off centre by half its frame. This centres the window once more, the
// first time it moves or resizes with its frame known: that happens as the
// window manager frames it, before the user can have moved it. Without a
// window manager no frame comes, and the window stays where CenterForm put it.
void CenterFormWhenFramed(QWidget& window, platform::Desktop& desktop);

}  // namespace ui
