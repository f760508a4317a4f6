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
//
// In detail:
// - Only blanks and tabs before the number are skipped; a blank inside the
//   number ends it ("1 2" reads as 1).
// - The range is checked on the value as read, before rounding: "-0.4" and
//   "32767.4" are refused, "0.5" gives 0, "1.5" and "2.5" give 2.
// - The sign may stand before &H / &O too: "-&H10" is -16 and refused.
//   &H / &O take letters in either case and read at most as far as the digits go.
// - An exponent letter counts only with a digit after it: "1e" and "1e+" read as 1.
// - A number too small for a double ("1e-400") reads as 0; "-0" is 0.
// - The decimal value is read as a double, as VB does: digits past a double's
//   precision do not count ("32767.00000000000000001" is 32767).
[[nodiscard]] std::optional<std::int32_t> ReadHelpContext(std::u16string_view text);

// The invalid-context message and its title, shared by the field check and the commands.
inline constexpr std::u16string_view kInvalidHelpContextPrompt =
    u"The value of the help context is invalid. \rIt has to be within the limit of zero to 32767.";
inline constexpr std::u16string_view kInvalidHelpContextTitle = u"Invalid Help Context";

}  // namespace codegen
