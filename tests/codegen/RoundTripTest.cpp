#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestText.h"
#include "VbExpressionEvaluator.h"
#include "codegen/TextConversion.h"

using codegen::ConvertTextForMsgbox;
using codegen_test::AsShown;
using codegen_test::Visible;
using vb_oracle::VbItem;

namespace {

// Checks one text: the expression is well formed, reads back as the text shows,
// and has the expected shape (no empty literal except for the empty text, no two
// literals side by side, one chr(13) per line break).
void ExpectRoundTrip(std::u16string_view text) {
    const std::u16string expr = ConvertTextForMsgbox(text);
    const std::optional<std::vector<VbItem>> items = vb_oracle::ParseVbStringExpression(expr);
    ASSERT_TRUE(items.has_value()) << "malformed: " << Visible(expr) << "\nfrom: " << Visible(text);

    const std::u16string shown = AsShown(text);
    EXPECT_EQ(vb_oracle::EvaluateVbStringExpression(expr), shown) << "from: " << Visible(text);

    if (text.empty()) {
        EXPECT_EQ(items->size(), 1u);
        return;
    }
    std::size_t breaks = 0;
    for (std::size_t k = 0; k < items->size(); ++k) {
        const VbItem& item = (*items)[k];
        if (item.kind == VbItem::Kind::LineBreak) {
            ++breaks;
            continue;
        }
        EXPECT_FALSE(item.text.empty()) << "empty literal in " << Visible(expr);
        if (k > 0 && item.kind == VbItem::Kind::Literal) {
            EXPECT_NE((*items)[k - 1].kind, VbItem::Kind::Literal)
                << "two literals side by side in " << Visible(expr);
        }
    }
    std::size_t crs = 0;
    for (char16_t c : shown) crs += c == u'\r' ? 1 : 0;
    EXPECT_EQ(breaks, crs) << Visible(expr);
}

TEST(RoundTrip, ChosenTexts) {
    const std::u16string_view texts[] = {
        u"",
        u"Hello",
        u"\"",
        u"\"\"\"",
        u"\r",
        u"\n",
        u"\r\n",
        u"\n\n",
        u"\r\r\n\n\r",
        u"\r\nHello\r\n",
        u"\"\r\n\"",
        u"a\nb\rc\r\nd\n\ne",
        u"\n\"x\"\n",
        u"chr(13) & \"\" & ",
        u"\U0001F600\r\n\U0001F600\"\U00010437",
        u"\xD800 lone \xDC00 halves",
        u"\xDC00\xD800",
        u"\t \t",
        std::u16string_view(u"a\0b\a\x1F\r\n\x1B", 8),
    };
    for (std::u16string_view text : texts) ExpectRoundTrip(text);
}

// Random texts over an alphabet heavy in the characters that have rules of their own.
std::u16string RandomText(std::mt19937& rng, std::size_t length) {
    static const std::u16string_view pieces[] = {
        u"a",    u"Z",        u" ",    u"\t",         u"\"",     u"\"\"", u"\r",      u"\n",
        u"\r\n", u"\r\n\r\n", u"\n\n", u"\U0001F600", u"\u00e9", u"&",    u"chr(13)", u"'",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::u16string text;
    while (text.size() < length) text += pieces[pick(rng)];
    return text;
}

TEST(RoundTrip, RandomTexts) {
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    for (int n = 0; n < 5000; ++n) {
        ExpectRoundTrip(RandomText(rng, length(rng)));
        if (HasFailure()) return;
    }
}

// Mostly ordinary text with a few quotes and breaks, at lengths around the sizes
// the conversion works through at once, so that quotes, CRs and LFs land on every
// position of a stretch and on both sides of its edges.
TEST(RoundTrip, SparseTextsOfManyLengths) {
    std::mt19937 rng(32767);
    std::uniform_int_distribution<int> kind(0, 99);
    for (std::size_t length = 0; length < 700; ++length) {
        for (int n = 0; n < 4; ++n) {
            std::u16string text;
            while (text.size() < length) {
                const int k = kind(rng);
                text += k < 2 ? u"\"" : k < 3 ? u"\r\n" : k < 4 ? u"\n" : k < 5 ? u"\r" : u"w";
            }
            ExpectRoundTrip(text);
            if (HasFailure()) return;
        }
    }
}

// Every single quote, CR or LF position in a text of ordinary characters.
TEST(RoundTrip, OneQuoteOrBreakAtEachPosition) {
    for (std::u16string_view piece : {u"\"", u"\r", u"\n", u"\r\n"}) {
        for (std::size_t at = 0; at < 300; ++at) {
            std::u16string text(300, u'o');
            text.replace(at, 1, piece);
            ExpectRoundTrip(text);
            if (HasFailure()) return;
        }
    }
}

TEST(RoundTrip, LongTexts) {
    std::mt19937 rng(7);
    for (std::size_t length :
         {std::size_t{32766}, std::size_t{32767}, std::size_t{32800}, std::size_t{70000}}) {
        ExpectRoundTrip(RandomText(rng, length));
    }
    ExpectRoundTrip(std::u16string(40000, u'"'));
    ExpectRoundTrip(std::u16string(40000, u'\n'));
    std::u16string crlf;
    for (int i = 0; i < 20000; ++i) crlf += u"\r\n";
    ExpectRoundTrip(crlf);
}

}  // namespace
