#pragma once

#include <QString>

class QWidget;

namespace platform {
class Desktop;
class FileSystem;
}  // namespace platform

namespace general {

// Selects the whole text of a QLineEdit or QPlainTextEdit, so that typing replaces it.
void SelectAllText(QWidget* textBox);

// The key filter of the help context field: returns `keyAscii` for a digit,
// Enter (13) or Backspace (8); for anything else beeps and returns 0 (swallow).
[[nodiscard]] int NumericKeyOnly(int keyAscii, platform::Desktop& desktop);

// The file name part of a path: everything after the last "/" or "\"; empty
// when the path is empty or ends with a separator.
[[nodiscard]] QString GetFileTitle(const QString& path);

// Whether `path` names an existing ordinary, non-hidden file, matched by its
// exact name. Wildcards ("*", "?") in the name never match. Never throws.
[[nodiscard]] bool FileExists(const QString& path, platform::FileSystem& files);

// Moves the window, keeping its size, so that its frame is centred on the screen.
void CenterForm(QWidget& window, platform::Desktop& desktop);

// A window not shown yet has no frame: a window manager adds its border and
// caption only once the window is mapped, which puts a window centred before
// then off centre by half its frame. This centres the window once more, the
// first time it moves or resizes with its frame known: that happens as the
// window manager frames it, before the user can have moved it. Without a
// window manager no frame comes, and the window stays where CenterForm put it.
void CenterFormWhenFramed(QWidget& window, platform::Desktop& desktop);

}  // namespace general
