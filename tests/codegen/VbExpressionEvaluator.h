#pragma once

// Reads a Visual Basic string expression of the kind the code generator writes
// back into the text it stands for. Written apart from the generator, from the
// language's own rules, so that tests (and fuzzers) can check the generator
// against it. Plain C++, no Qt, no test framework.
//
// Grammar accepted, and nothing else:
//   expression := item { " & " item }
//   item       := literal | "chr(13)" | "chr(" decimal ")" | "ChrW(&H" hex ")"
//   literal    := '"' { any character but '"', CR, LF | '""' } '"'
// The separator is exactly blank, ampersand, blank; chr(13) is lower case with no
// blanks. A CR or LF inside a literal is malformed: a VB literal cannot span lines.
// chr(N) takes the control characters 0 to 31 but the tab, the line feed and
// 13 (which a literal holds, or is the line break); ChrW(&H...) any 16-bit
// value, in upper-case hexadecimal digits.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb_oracle {

struct VbItem {
    enum class Kind { Literal, LineBreak, Character };
    Kind kind;
    // The literal's value (quotes undoubled), or the one character of a chr()
    // or ChrW() item; empty for a line break.
    std::u16string text;

    bool operator==(const VbItem&) const = default;
};

// The items of a well-formed expression, in order; empty when it is malformed.
[[nodiscard]] std::optional<std::vector<VbItem>> ParseVbStringExpression(std::u16string_view expr);

// The value of a well-formed expression (each chr(13) gives one CR); empty when malformed.
[[nodiscard]] std::optional<std::u16string> EvaluateVbStringExpression(std::u16string_view expr);

}  // namespace vb_oracle
