#pragma once

// Bytes to the UTF-16 texts the program works in, and back: UTF-8, UTF-16 in
// either byte order, and Windows-1252 (the ANSI code page that VB6 keeps its
// modules in on a Western system). One rule tells which of them a text's bytes
// are in, for every part of the program that takes a text from outside.
// Plain C++, for every build (desktop, Windows, web).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textcodec {

// UTF-8 as UTF-16, strictly: nothing for bytes that are not UTF-8 (a stray or
// cut-short sequence, an overlong form, a surrogate, a code past U+10FFFF).
[[nodiscard]] std::optional<std::u16string> DecodeUtf8(std::string_view bytes);
// The same, with each byte that begins no character read as U+FFFD: for texts
// that are only shown (a system's messages), never written back.
[[nodiscard]] std::u16string DecodeUtf8Replacing(std::string_view bytes);
// UTF-16 as UTF-8; nothing when it holds a lone surrogate, which UTF-8 cannot hold.
[[nodiscard]] std::optional<std::string> EncodeUtf8(std::u16string_view text);
// The same, with a lone surrogate written as U+FFFD: for texts only shown.
[[nodiscard]] std::string EncodeUtf8Replacing(std::u16string_view text);

// UTF-16 units from pairs of bytes (a last odd byte is not read), and back.
[[nodiscard]] std::u16string DecodeUtf16(std::string_view bytes, bool littleEndian);
[[nodiscard]] std::string EncodeUtf16(std::u16string_view text, bool littleEndian);

// Windows-1252: every byte is a character (the five bytes the code page leaves
// unassigned are the C1 controls of the same value, as Windows reads them), so
// that any single-byte text comes back byte for byte.
[[nodiscard]] char16_t FromWindows1252(unsigned char byte);
// The byte of `c`, or nothing when the code page has none.
[[nodiscard]] std::optional<unsigned char> ToWindows1252(char16_t c);

enum class Encoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

// A text as bytes held it.
struct DecodedText {
    Encoding encoding = Encoding::Utf8;
    std::size_t markBytes = 0;  // the byte-order mark's, before the text
    std::u16string text;
    // Why the bytes cannot be read as a text (then `text` is empty); empty when they can.
    std::string refused;
};

// The rule, for bytes from outside:
// 1. A byte-order mark says UTF-16 (FF FE little-endian, FE FF big-endian) or
//    UTF-8 (EF BB BF; the rest must then be UTF-8).
// 2. Without one, UTF-16 when at least two units, and four times as many as in
//    the other byte order, are a blank, a tab, a line break, a double quote, a
//    parenthesis or a comma: code holds them between its words however many CJK
//    characters (which may have NUL bytes of their own) its strings hold. A last
//    odd byte is left outside the text.
// 3. Else NUL bytes in one byte of sixteen or more are no text: refused.
// 4. Else UTF-8, when every byte is UTF-8; else Windows-1252.
[[nodiscard]] DecodedText Decode(std::string_view bytes);

// `text` in `encoding` (no byte-order mark); nothing when a character cannot be
// held there (a lone surrogate in UTF-8, a character outside Windows-1252).
[[nodiscard]] std::optional<std::string> Encode(std::u16string_view text, Encoding encoding);

// Where each of `units` (ascending offsets into decoded.text) stands in `bytes`,
// the bytes `decoded` came from.
[[nodiscard]] std::vector<std::size_t> ByteOffsets(std::string_view bytes,
                                                   const DecodedText& decoded,
                                                   const std::vector<std::size_t>& units);

// The name a user knows the encoding by: "UTF-8", "UTF-16", "Windows-1252".
[[nodiscard]] std::string_view EncodingName(Encoding encoding);

}  // namespace textcodec
