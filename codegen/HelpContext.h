#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace codegen {

inline constexpr std::int32_t kMaxHelpContext = 32767;

// Reads the help context number at the start of a field's text, the way VB's
// Val() reads a number, and checks it against 0..32767.
//
// Accepted: leading blanks and tabs; an optional sign; decimal digits with an
// optional fraction and an optional exponent (E or D); or &H / &O followed by
// hex / octal digits. Reading stops at the first character that does not fit;
// the rest of the text is ignored. An empty text, or one that does not start
// with a number, reads as 0.
// The value is rounded to the nearest whole number, halves to the even
// neighbour. Empty when the value is below 0 or above 32767 (this includes
// any number too large to represent).
[[nodiscard]] std::optional<std::int32_t> ReadHelpContext(std::u16string_view text);

// The invalid-context message and its title, shared by the field check and the commands.
inline constexpr std::u16string_view kInvalidHelpContextPrompt =
    u"The value of the help context is invalid. \rIt has to be within the limit of zero to 32767.";
inline constexpr std::u16string_view kInvalidHelpContextTitle = u"Invalid Help Context";

}  // namespace codegen
