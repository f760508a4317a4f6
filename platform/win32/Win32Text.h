#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// The program's UTF-16 text as the wide strings of the Windows API, and back.
// Both are UTF-16 on Windows, so nothing is lost either way.
[[nodiscard]] std::wstring toWide(std::u16string_view text);
[[nodiscard]] std::u16string fromWide(std::wstring_view text);

// `text` in upper or lower case, as the user's locale writes it.
[[nodiscard]] std::wstring upperCase(std::wstring_view text);
[[nodiscard]] std::wstring lowerCase(std::wstring_view text);

}  // namespace platform::win32
