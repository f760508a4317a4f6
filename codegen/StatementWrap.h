#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace codegen {

// What the VB6 and VBA editors take: bytes on one physical line, counted in the
// system's ANSI code page, and line continuations (" _") in one statement.
inline constexpr std::size_t kMaxLineBytes = 1023;
inline constexpr std::size_t kMaxContinuations = 24;

// One item of a VB statement, in the order the statement writes them.
struct StatementItem {
    enum class Kind {
        Code,  // written as it stands, never broken inside
        Text,  // a string expression as ConvertTextForMsgbox writes it: literals and
               // chr(13) / ChrW(...) items joined by " & "
    };
    Kind kind = Kind::Code;
    std::u16string text;
    // Code: a line may end after this item (an argument's comma). A Text may
    // always break after its own " & " joins and inside its literals.
    bool breakAfter = false;
    // Text: the variable to build the text up in when it is too long for any
    // one statement (declared with Dim, so it compiles under Option Explicit).
    std::u16string variable;
};

// A Code item, and a Text item built up in `variable` when it is too long.
[[nodiscard]] inline StatementItem CodeItem(std::u16string text, bool breakAfter = false) {
    return {StatementItem::Kind::Code, std::move(text), breakAfter, {}};
}
[[nodiscard]] inline StatementItem TextItem(std::u16string expr, std::u16string_view variable) {
    return {StatementItem::Kind::Text, std::move(expr), false, std::u16string(variable)};
}

// Bytes of `text` in the editors' code page: one for a character of
// Windows-1252, two for any other UTF-16 unit (the most it takes in any ANSI
// code page, the double-byte ones included).
[[nodiscard]] std::size_t AnsiBytes(std::u16string_view text);

// The items on one line, as they are.
[[nodiscard]] std::u16string JoinStatement(std::span<const StatementItem> items);

// The statement as the editors accept it, lines joined by CR LF:
// - when its one line fits (kMaxLineBytes), that line, unchanged;
// - otherwise over several physical lines joined by " _" and CR LF (continuation
//   lines indented by four blanks), broken after a Code item's comma, after a
//   Text's " & ", or inside a long literal, which is closed and opened again as
//   a new literal ("..." & _ / "..."), never inside a doubled quote or between
//   the two halves of a surrogate pair; at most kMaxContinuations per statement;
// - when even that is too long, the longest texts first are built up in their
//   variables ("Dim" line, then "v = ..." and "v = v & ..." assignments, each a
//   statement within both limits) and the statement uses the variables.
// Every physical line is at most kMaxLineBytes, as long as each Code item and
// variable name is short (as every item of a msgbox call is).
[[nodiscard]] std::u16string WriteStatement(std::span<const StatementItem> items);

}  // namespace codegen
