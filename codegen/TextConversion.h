#pragma once

#include <string>
#include <string_view>

namespace codegen {

// The Visual Basic string expression whose value is `text`: runs in double
// quotes (inner quotes doubled) and chr(13) items for line breaks, joined by
// " & ". CR LF, CR alone and a lone LF are each one line break. Linear in the
// length of the text; no length limit.
[[nodiscard]] std::u16string ConvertTextForMsgbox(std::u16string_view text);

// The same expression, appended to `out` (which keeps what it held).
void AppendTextForMsgbox(std::u16string& out, std::u16string_view text);

// `text` as a VB string literal: quoted, with each inner double quote doubled.
[[nodiscard]] std::u16string QuoteLiteral(std::u16string_view text);

}  // namespace codegen
