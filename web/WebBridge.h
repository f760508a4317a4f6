#pragma once

// Texts across the line between the page's script and the C++: UTF-16 both
// ways, as the core holds its texts and as JavaScript strings are.

#include <string>

namespace web {

// Takes a text the script allocated with the module's malloc (its length in
// two UTF-16 units, low first, then its units, NULs kept), and frees it. A
// null pointer is an empty text.
[[nodiscard]] std::u16string TakeText(char16_t* text);

}  // namespace web
