/*
 * Turns bytes into UTF-16 text and back, and picks the encoding when none is given. StepUtf8 reads
 * one character at a time and carries the UTF-8 checks, so strict decoding, replacing decoding and
 * ByteOffsets step through bytes by the same rule. Decode tries a byte-order mark, then the
 * pattern of UTF-16 punctuation, then a count of NULs, then strict UTF-8, and takes Windows-1252
 * as the last resort, so the order of these tests matters. Encode goes the other way and adds no
 * mark. The functions share no state beyond constants.
 */
#include "TextCodec.h"

#include <array>

namespace textcodec {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character of UTF-8 at `i`: its length in bytes and its code, or a length
// of 0 when the bytes there begin no valid character.
struct Utf8Step {
    std::size_t bytes = 0;
    char32_t code = 0;
};

// Needs i < text.size(). E2 82 AC runs as 0x2, then 0x2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2C
// = 0x20AC.
Utf8Step StepUtf8(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead < 0x80) return {1, lead};
    if ((lead & 0xE0) == 0xC0) {
        // `least` is the lowest code that needs this many bytes, so the check at the end can tell
        // an overlong form: C0 AF gives 0x2F, below 0x80.
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    // Compared with what is left, before the loop reads ahead, so a character cut short at the end
    // is not read past the text.
    if (length > text.size() - i) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {length, code};
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
    // DE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

void AppendUtf8(std::string& out, char32_t code) {
    const auto byte = [&out](char32_t b) {
        out += static_cast<char>(static_cast<unsigned char>(b));
    };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// UTF-8 of `text`; a lone surrogate is `lone`, or ends the text (false) when
// `lone` is 0.
bool AppendUtf8Text(std::string& out, std::u16string_view text, char32_t lone) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Undoes AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // step of `i` keeps the second half from being taken for a lone one.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            if (lone == 0) return false;
            code = lone;
        }
        AppendUtf8(out, code);
    }
    return true;
}

// Bytes 0x80 to 0x9F of Windows-1252; the unassigned five are their C1 controls.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Step step = StepUtf8(bytes, i);
        if (step.bytes == 0) return std::nullopt;
        AppendUtf16(out, step.code);
        i += step.bytes;
    }
    return out;
}

std::u16string DecodeUtf8Replacing(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Step step = StepUtf8(bytes, i);
        AppendUtf16(out, step.bytes == 0 ? kReplacement : step.code);
        // A bad byte moves the reading on by one, so the loop ends and a good character right
        // after it is still found; E4 BD at the end gives two U+FFFD.
        i += step.bytes == 0 ? 1 : step.bytes;
    }
    return out;
}

std::optional<std::string> EncodeUtf8(std::u16string_view text) {
    std::string out;
    if (!AppendUtf8Text(out, text, 0)) return std::nullopt;
    return out;
}

std::string EncodeUtf8Replacing(std::u16string_view text) {
    std::string out;
    AppendUtf8Text(out, text, kReplacement);
    return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool littleEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]);
        const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
        out += static_cast<char16_t>(littleEndian ? (first | (second << 8))
                                                  : ((first << 8) | second));
    }
    return out;
}

std::string EncodeUtf16(std::u16string_view text, bool littleEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char16_t c : text) {
        const char low = static_cast<char>(c & 0xFF);
        const char high = static_cast<char>(c >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

char16_t FromWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

std::optional<unsigned char> ToWindows1252(char16_t c) {
    // The codes 0x80 to 0x9F go to the table too: U+0081 is found at its own place, but U+0080 is
    // not, since byte 0x80 is the euro sign.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

DecodedText Decode(std::string_view bytes) {
    DecodedText out;
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool littleMark = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    const bool bigMark = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    if (littleMark || bigMark) {
        out.encoding = littleMark ? Encoding::Utf16Le : Encoding::Utf16Be;
        out.markBytes = 2;
        out.text = DecodeUtf16(bytes.substr(2), littleMark);
        return out;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        out.markBytes = 3;
        // With this mark there is no falling back to Windows-1252: the rest is UTF-8 or the text
        // is refused.
        if (std::optional<std::u16string> text = DecodeUtf8(bytes.substr(3))) {
            out.text = std::move(*text);
        } else {
            out.refused = "the text begins with UTF-8's byte-order mark, but is not UTF-8";
        }
        return out;
    }

    // The units of code's own punctuation and blanks, in either byte order: a
    // NUL beside the blank, the quote, the parenthesis, the comma, the tab or a
    // line break. CJK characters, whatever their share, hold no such pair.
    const auto structural = [](unsigned char b) {
        return b == '\t' || b == '\n' || b == '\r' || b == ' ' || b == '"' || b == '(' ||
               b == ')' || b == ',';
    };
    std::size_t littleUnits = 0;
    std::size_t bigUnits = 0;
    std::size_t nuls = 0;
    // Steps by whole units from the first byte, so a NUL and a blank that straddle two units do
    // not count.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (byte(i + 1) == 0 && structural(byte(i))) ++littleUnits;
        if (byte(i) == 0 && structural(byte(i + 1))) ++bigUnits;
    }
    for (const char c : bytes) nuls += c == '\0' ? 1 : 0;
    // With 10 little-endian units, 2 big-endian ones still pass (8 < 10) but 3 do not (12). The
    // two flags cannot both be true.
    const bool little = littleUnits >= 2 && bigUnits * 4 < littleUnits;
    const bool big = bigUnits >= 2 && littleUnits * 4 < bigUnits;
    if (little || big) {
        out.encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
        out.text = DecodeUtf16(bytes, little);
        return out;
    }
    // Comes after the UTF-16 test, since UTF-16 text in Latin letters is full of NULs. Two NULs
    // refuse a text of up to 32 bytes; a single one is let through at any length.
    if (nuls >= 2 && nuls * 16 >= bytes.size()) {
        out.refused = "the text holds NUL bytes, but not as UTF-16 places them: it is no text";
        return out;
    }
    // ASCII and empty input end here as UTF-8; Windows-1252 must come after, as it accepts any
    // byte.
    if (std::optional<std::u16string> text = DecodeUtf8(bytes)) {
        out.text = std::move(*text);
        return out;
    }
    out.encoding = Encoding::Windows1252;
    out.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) out.text += FromWindows1252(byte(i));
    return out;
}

std::optional<std::string> Encode(std::u16string_view text, Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return EncodeUtf8(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return EncodeUtf16(text, encoding == Encoding::Utf16Le);
    case Encoding::Windows1252:
        break;
    }
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        const std::optional<unsigned char> b = ToWindows1252(c);
        if (!b) return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

std::vector<std::size_t> ByteOffsets(std::string_view bytes, const DecodedText& decoded,
                                     const std::vector<std::size_t>& units) {
    std::vector<std::size_t> out;
    out.reserve(units.size());
    const std::size_t unitBytes = decoded.encoding == Encoding::Windows1252 ? 1 : 2;
    if (decoded.encoding != Encoding::Utf8) {
        // Units of fixed width need no walk: unit 3 of marked UTF-16 is at 2 + 2 * 3 = 8.
        for (const std::size_t u : units) out.push_back(decoded.markBytes + unitBytes * u);
        return out;
    }
    // Both counters run on from one wanted offset to the next, which makes this a single pass and
    // is why the units must ascend.
    std::size_t at = decoded.markBytes;
    std::size_t unit = 0;
    for (const std::size_t wanted : units) {
        while (unit < wanted && at < bytes.size()) {
            const Utf8Step step = StepUtf8(bytes, at);
            // A four-byte character counts as two units, so an offset between its surrogates comes
            // out as the byte after it. Offsets past the text give the end of the bytes.
            unit += step.code >= 0x10000 ? 2 : 1;
            at += step.bytes == 0 ? 1 : step.bytes;
        }
        out.push_back(at);
    }
    return out;
}

std::string_view EncodingName(Encoding encoding) {
    // Both byte orders get one name, so the name alone cannot lead back to the Encoding.
    switch (encoding) {
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return "UTF-16";
    case Encoding::Windows1252:
        break;
    }
    return "Windows-1252";
}

}  // namespace textcodec
