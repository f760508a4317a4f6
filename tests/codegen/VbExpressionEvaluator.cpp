/*
 * Turns a VB string expression into text in two stages: the parser splits it into items, and the
 * evaluator joins their values. One position, `at`, runs through the parse; each reader moves it
 * past what it accepted and leaves it alone on failure, so another form can be tried at the same
 * place. Any mismatch rejects the whole expression, with no partial result.
 */
#include "VbExpressionEvaluator.h"

namespace vb_oracle {

namespace {

constexpr std::u16string_view kSeparator = u" & ";
constexpr std::u16string_view kLineBreak = u"chr(13)";

// Needs `at` <= text.size(), or the unsigned subtraction wraps round; at the very end nothing but
// an empty prefix matches.
bool StartsWith(std::u16string_view text, std::size_t at, std::u16string_view prefix) {
    return text.size() - at >= prefix.size() && text.substr(at, prefix.size()) == prefix;
}

// Reads one literal starting at `at` (which holds its opening quote); moves `at`
// past its closing quote. Empty on a missing closing quote or a line break inside.
std::optional<std::u16string> ReadLiteral(std::u16string_view expr, std::size_t& at) {
    std::u16string value;
    std::size_t i = at + 1;
    for (;;) {
        if (i >= expr.size()) return std::nullopt;
        const char16_t c = expr[i];
        if (c == u'\r' || c == u'\n') return std::nullopt;
        if (c == u'"') {
            // A doubled quote is one quote of the value and the literal goes on: "a""b" gives a"b.
            if (i + 1 < expr.size() && expr[i + 1] == u'"') {
                value += u'"';
                i += 2;
                continue;
            }
            at = i + 1;
            return value;
        }
        value += c;
        ++i;
    }
}

// Reads `prefix`, digits of `radix` and ")" at `at` into `value`; moves `at` past them.
bool ReadCharacter(std::u16string_view expr, std::size_t& at, std::u16string_view prefix,
                   unsigned radix, unsigned limit, char16_t& value) {
    if (!StartsWith(expr, at, prefix)) return false;
    std::size_t i = at + prefix.size();
    unsigned n = 0;
    std::size_t digits = 0;
    // Six digits at most keep `n` from overflowing; a seventh stands where ")" must be, so the
    // item is refused.
    for (; i < expr.size() && digits < 6; ++i, ++digits) {
        const char16_t c = expr[i];
        unsigned d = 0;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (radix == 16 && c >= u'A' && c <= u'F') {
            d = c - u'A' + 10;
        } else {
            break;
        }
        // For ChrW(&H20AC), n runs 2, 32, 522, 8364.
        n = n * radix + d;
    }
    if (digits == 0 || n > limit || i >= expr.size() || expr[i] != u')') return false;
    value = static_cast<char16_t>(n);
    at = i + 1;
    return true;
}

}  // namespace

std::optional<std::vector<VbItem>> ParseVbStringExpression(std::u16string_view expr) {
    std::vector<VbItem> items;
    std::size_t at = 0;
    for (;;) {
        if (at < expr.size() && expr[at] == u'"') {
            std::optional<std::u16string> literal = ReadLiteral(expr, at);
            if (!literal) return std::nullopt;
            items.push_back({VbItem::Kind::Literal, std::move(*literal)});
        } else if (StartsWith(expr, at, kLineBreak)) {
            items.push_back({VbItem::Kind::LineBreak, {}});
            at += kLineBreak.size();
        } else if (char16_t c = 0; ReadCharacter(expr, at, u"chr(", 10, 31, c) ||
                                   ReadCharacter(expr, at, u"ChrW(&H", 16, 0xFFFF, c)) {
            // A tab and a line feed stand in literals, and a CR is a line break.
            if (c == u'\t' || c == u'\n' || c == u'\r') return std::nullopt;
            items.push_back({VbItem::Kind::Character, std::u16string(1, c)});
        } else {
            return std::nullopt;
        }
        // The end counts only after an item, so an empty expression and one ending in " & " are
        // both malformed.
        if (at == expr.size()) return items;
        if (!StartsWith(expr, at, kSeparator)) return std::nullopt;
        at += kSeparator.size();
    }
}

std::optional<std::u16string> EvaluateVbStringExpression(std::u16string_view expr) {
    const std::optional<std::vector<VbItem>> items = ParseVbStringExpression(expr);
    if (!items) return std::nullopt;
    std::u16string value;
    for (const VbItem& item : *items) {
        // A line break item has no text, so its CR is supplied here.
        if (item.kind == VbItem::Kind::LineBreak) {
            value += u'\r';
        } else {
            value += item.text;
        }
    }
    return value;
}

}  // namespace vb_oracle
