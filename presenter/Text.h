#pragma once

// Small helpers for the UTF-16 texts the presenter builds.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace presenter {

// `lines` joined by `separator`, with none after the last.
[[nodiscard]] std::u16string JoinLines(std::initializer_list<std::u16string_view> lines,
                                       std::u16string_view separator = u"\r");

// A number in decimal, with a "-" when negative and no leading zeros or blank.
[[nodiscard]] std::u16string DecimalText(std::int64_t value);

// UTF-8 (as std::exception::what() gives it) as UTF-16; bytes that are no
// UTF-8 become U+FFFD.
[[nodiscard]] std::u16string FromUtf8(std::string_view text);
// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

}  // namespace presenter
