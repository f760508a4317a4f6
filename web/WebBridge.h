#pragma once

// Texts across the line between the page's script and the C++: UTF-16 both
// ways, as the core holds its texts and as JavaScript strings are. The
// numbers the two sides exchange are written for the script from these and
// the presenter's own (PageConstants.cpp), so that neither side copies them.

#include <string>
#include <string_view>

namespace web {

// What the page saw on an open box, as its script reports it.
// Gone: the box is no longer on the page, so nothing more will come from it.
enum class BoxReport { Gone = 0, Key = 1, Click = 2, Close = 3 };

// Takes a text the script allocated with the module's malloc (its length in
// two UTF-16 units, low first, then its units, NULs kept), and frees it. A
// null pointer is an empty text.
[[nodiscard]] std::u16string TakeText(char16_t* text);

// `text` as a JSON string, in quotes, with what JSON must escape escaped.
[[nodiscard]] std::u16string JsonText(std::u16string_view text);

}  // namespace web
