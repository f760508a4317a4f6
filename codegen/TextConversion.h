#pragma once

#include <string>
#include <string_view>

namespace codegen {

// The Visual Basic string expression whose value is `text`: runs in double
// quotes (inner quotes doubled) and chr(13) items for line breaks, joined by
// " & ". CR LF, CR alone and a lone LF are each one line break. What no
// literal can hold is an item of its own: a control character other than the
// tab and the line breaks as chr(N) (decimal), a lone half of a surrogate pair
// as ChrW(&H...). Linear in the length of the text; no length limit.
[[nodiscard]] std::u16string ConvertTextForMsgbox(std::u16string_view text);

// Runs and chr(13) items only, appended to `out` (which keeps what it held):
// for texts that hold none of the characters written as items.
void AppendTextForMsgbox(std::u16string& out, std::u16string_view text);

// The same expression with every character outside Windows-1252 written as a
// ChrW(&H...) item (hexadecimal, upper case, no leading zeros; each half of a
// surrogate pair an item of its own), joined to the runs by " & ", so that the
// code survives the VB editors' ANSI code page. A text with no such character
// gives exactly ConvertTextForMsgbox's expression.
// `function` names the function of the items: VB's ChrW, or Chr for LibreOffice
// Basic, which has no ChrW without VBA support and whose Chr takes any UTF-16
// code unit.
[[nodiscard]] std::u16string ConvertTextWithChrW(std::u16string_view text,
                                                 std::u16string_view function = u"ChrW");

// ConvertTextWithChrW with `chrWOutside`, else ConvertTextForMsgbox, its items
// of `function` either way (a lone surrogate too).
[[nodiscard]] std::u16string ConvertText(std::u16string_view text, bool chrWOutside,
                                         std::u16string_view function);

// `text` as a VB string literal: quoted, with each inner double quote doubled.
[[nodiscard]] std::u16string QuoteLiteral(std::u16string_view text);

}  // namespace codegen
