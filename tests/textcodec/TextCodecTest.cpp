// The codec's conversions against the C library's iconv, and its one rule for
// telling a text's encoding from its bytes, case by case.

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "textcodec/TextCodec.h"

namespace {

using textcodec::Encoding;

// `bytes` converted by iconv from `from` to `to`; nothing when iconv refuses them.
std::optional<std::string> Iconv(std::string_view bytes, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open signals failure with -1 cast to its handle type, not with null, so a pair of
    // names it does not support gives the same empty result as refused bytes.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in(bytes);
    // Four output bytes for each input byte exceed the growth of the conversions used here, and
    // the extra 16 keep the buffer non-empty for an empty text.
    std::string out(in.size() * 4 + 16, '\0');
    // iconv moves these pointers and lowers these counts as it works, and it wants non-const
    // input, hence the copy in `in`.
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    // What iconv left unused is cut off: one input byte gets 20 bytes of room, and if it becomes
    // one UTF-16 unit, outLeft is 18 and 2 bytes stay.
    out.resize(out.size() - outLeft);
    return out;
}

std::string Utf16Le(std::u16string_view text) { return textcodec::EncodeUtf16(text, true); }

TEST(TextCodec, Windows1252MatchesIconvAndKeepsEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const char16_t c = textcodec::FromWindows1252(static_cast<unsigned char>(b));
        // The round trip must hold for all 256 values, so no two bytes may share a character.
        EXPECT_EQ(textcodec::ToWindows1252(c), static_cast<unsigned char>(b)) << b;
        // The five bytes the code page leaves unassigned are iconv's refusals.
        if (const auto expected = Iconv(byte, "CP1252", "UTF-16LE")) {
            EXPECT_EQ(Utf16Le(std::u16string(1, c)), *expected) << b;
        } else {
            // An unassigned byte becomes the code point of the same number, such as 0x81 to
            // U+0081, which is what lets it survive the round trip.
            EXPECT_EQ(c, static_cast<char16_t>(b)) << b;
        }
    }
    EXPECT_EQ(textcodec::ToWindows1252(u'\u2713'), std::nullopt);
    EXPECT_EQ(textcodec::Encode(u"\u20ac\u00e9", Encoding::Windows1252), "\x80\xE9");
    EXPECT_EQ(textcodec::Encode(u"\u0416", Encoding::Windows1252), std::nullopt);
}

TEST(TextCodec, Utf8BothWaysMatchesIconv) {
    const std::u16string texts[] = {u"", u"plain", u"Gr\u00fc\u00dfe \u20ac", u"\U0001F600 x",
                                    u"\u4fdd\u5b58\u4e00\u3000"};
    for (const std::u16string& text : texts) {
        const std::optional<std::string> utf8 = textcodec::EncodeUtf8(text);
        ASSERT_TRUE(utf8);
        // An iconv refusal would compare unequal to the string here, so it fails the test instead
        // of passing unnoticed.
        EXPECT_EQ(*utf8, Iconv(Utf16Le(text), "UTF-16LE", "UTF-8"));
        EXPECT_EQ(textcodec::DecodeUtf8(*utf8), text);
    }
    // What is not UTF-8: strictly nothing, or U+FFFD where it is only shown.
    for (const std::string_view bad :
         {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        // In order: a byte UTF-8 never uses, a lead byte without its continuation, an overlong
        // slash, the surrogate U+D800, and U+110000, one past the last code point.
        EXPECT_EQ(textcodec::DecodeUtf8(bad), std::nullopt) << bad;
        EXPECT_EQ(Iconv(bad, "UTF-8", "UTF-16LE"), std::nullopt) << bad;
    }
    // The literal is split because `b` is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(textcodec::DecodeUtf8Replacing("a\xFF" "b"), u"a\ufffdb");
    EXPECT_EQ(textcodec::EncodeUtf8(u"\xD800x"), std::nullopt);
    EXPECT_EQ(textcodec::EncodeUtf8Replacing(u"\xD800x"), "\xEF\xBF\xBDx");
}

TEST(TextCodec, TheOneRuleTellsTheEncoding) {
    const std::u16string code = u"x = MsgBox(\"a\", vbYesNo)\r\n";
    std::u16string cjk = u"MsgBox \"";
    // In little-endian order U+4E00 and U+3000 have a NUL as their low byte, 200 in all, against 9
    // NUL high bytes from the ASCII part, so merely counting NULs by position would suggest
    // big-endian.
    for (int i = 0; i < 100; ++i) cjk += u"\u4e00\u3000\u4fdd\u5b58";
    cjk += u"\"";
    const struct {
        const char* name;
        std::string bytes;
        Encoding encoding;
        std::size_t markBytes;
        std::u16string text;
    } rows[] = {
        {"ASCII", "MsgBox \"a\"", Encoding::Utf8, 0, u"MsgBox \"a\""},
        {"UTF-8 with a NUL in a string", std::string("MsgBox \"a\0b\"", 12), Encoding::Utf8, 0,
         std::u16string(u"MsgBox \"a\0b\"", 12)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xC3\xA9", Encoding::Utf8, 3, u"\u00e9"},
        {"Windows-1252", "Caf\xE9 \x80", Encoding::Windows1252, 0, u"Caf\u00e9 \u20ac"},
        {"UTF-8 with one stray byte: all of it Windows-1252", "\xC3\xA9 \xE9",
         Encoding::Windows1252, 0, u"\u00c3\u00a9 \u00e9"},
        {"UTF-16 with its mark, little-endian", "\xFF\xFE" + Utf16Le(u"\u00e9"), Encoding::Utf16Le,
         2, u"\u00e9"},
        {"UTF-16 with its mark, big-endian", "\xFE\xFF" + textcodec::EncodeUtf16(u"\u00e9", false),
         Encoding::Utf16Be, 2, u"\u00e9"},
        {"UTF-16 without a mark", Utf16Le(code), Encoding::Utf16Le, 0, code},
        {"UTF-16 without a mark, big-endian", textcodec::EncodeUtf16(code, false),
         Encoding::Utf16Be, 0, code},
        {"UTF-16 without a mark, odd-length", Utf16Le(code) + "\n", Encoding::Utf16Le, 0, code},
        {"UTF-16 without a mark, CJK whose units hold NULs", Utf16Le(cjk), Encoding::Utf16Le, 0,
         cjk},
    };
    for (const auto& row : rows) {
        const textcodec::DecodedText decoded = textcodec::Decode(row.bytes);
        EXPECT_EQ(decoded.refused, "") << row.name;
        EXPECT_EQ(decoded.encoding, row.encoding) << row.name;
        EXPECT_EQ(decoded.markBytes, row.markBytes) << row.name;
        EXPECT_EQ(decoded.text, row.text) << row.name;
    }
    // The mark settles the encoding: a stray 0xE9 after it is refused, while without a mark it
    // turns the whole text into Windows-1252.
    EXPECT_EQ(textcodec::Decode("\xEF\xBB\xBF\xE9").refused,
              "the text begins with UTF-8's byte-order mark, but is not UTF-8");
    // The NULs stand at odd offsets (1, 3, 5) and even ones (2, 6). The explicit length is needed
    // because a plain literal would end at the first NUL.
    EXPECT_EQ(textcodec::Decode(std::string("a\0\0\0b\0\0c", 8)).refused,
              "the text holds NUL bytes, but not as UTF-16 places them: it is no text");
}

TEST(TextCodec, ByteOffsetsCountEachEncodingsUnits) {
    const std::string utf8 = "\xEF\xBB\xBF" "a\xC3\xA9\xF0\x9F\x98\x80z";
    const textcodec::DecodedText decoded = textcodec::Decode(utf8);
    ASSERT_EQ(decoded.text, u"a\u00e9\U0001F600z");
    // Offsets count from the start of the bytes, mark included: `a` at 3, the two-byte letter at
    // 4, the four-byte emoji at 6. The emoji takes units 2 and 3, so `z` is unit 4 at byte 10, and
    // 5 is the end of the text.
    EXPECT_EQ(textcodec::ByteOffsets(utf8, decoded, {0, 1, 2, 4, 5}),
              (std::vector<std::size_t>{3, 4, 6, 10, 11}));
    const std::string ansi = "Caf\xE9!";
    EXPECT_EQ(textcodec::ByteOffsets(ansi, textcodec::Decode(ansi), {3, 4}),
              (std::vector<std::size_t>{3, 4}));
    const std::string wide = "\xFF\xFE" + Utf16Le(u"ab");
    // Two bytes of mark plus one two-byte unit put `b` at 4.
    EXPECT_EQ(textcodec::ByteOffsets(wide, textcodec::Decode(wide), {1}),
              (std::vector<std::size_t>{4}));
}

}  // namespace
