#pragma once

#include <string>

namespace platform {
class Desktop;
class FileSystem;
}  // namespace platform

namespace general {

// The key filter of the help context field: returns `keyAscii` for a digit,
// Enter (13) or Backspace (8); for anything else beeps and returns 0 (swallow).
[[nodiscard]] int NumericKeyOnly(int keyAscii, platform::Desktop& desktop);

// The file name part of a path: everything after the last "/" or "\"; empty
// when the path is empty or ends with a separator.
[[nodiscard]] std::u16string GetFileTitle(const std::u16string& path);

// Whether `path` names an existing ordinary, non-hidden file, matched by its
// exact name. Wildcards ("*", "?") in the name never match. Never throws.
[[nodiscard]] bool FileExists(const std::u16string& path, platform::FileSystem& files);

}  // namespace general
