#pragma once

// The tokens of VB source as the call reader needs them: names, numbers,
// string literals and the few punctuation marks of a MsgBox call. It has a file
// of its own because the reader's grammar works on tokens only, and because
// the character classes below are shared by every part of the reader. Every
// token of the text passes through here, so it is all inline.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codegen::callreader {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kQuote = u'"';

constexpr bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
constexpr bool IsBreak(char16_t c) { return c == kCr || c == kLf; }
constexpr bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsWordChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }
constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

constexpr char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c; }

// VB names compare without regard to letter case; `lower` is given in lower case.
inline bool SameName(std::u16string_view word, std::u16string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != lower[i]) return false;
    }
    return true;
}

inline std::u16string LowerName(std::u16string_view word) {
    std::u16string key(word);
    for (char16_t& c : key) c = Lower(c);
    return key;
}

enum class Kind {
    End,         // the end of the text
    LineEnd,     // CR LF, CR or LF (a comment before it is skipped)
    Word,        // a name: letters, digits, underscores, perhaps a closing $
    Number,      // digits, or &H / &O and digits, perhaps with a type suffix
    String,      // a whole string literal, quotes included
    OpenString,  // a literal that the line or the text ends before its closing quote
    Punct,       // ( ) , & + = . : and :=
    Other,       // any other character
};

struct Token {
    Kind kind = Kind::End;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Numbers: the value, and whether the token is a whole number that fits 32 bits.
    std::uint64_t value = 0;
    bool wellFormed = false;
    // A whole number, but one too large for 32 bits: too large for any use.
    bool past32Bits = false;
};

// Splits the text into VB tokens. Blanks, tabs and line continuations between
// tokens are skipped; a comment runs to the end of its line (and past it
// where a continuation ends the line).
class VbLexer {
public:
    explicit VbLexer(std::u16string_view text) : m_text(text) {}

    [[nodiscard]] std::u16string_view Text() const { return m_text; }
    [[nodiscard]] std::size_t Position() const { return m_pos; }
    void Rewind(std::size_t pos) { m_pos = pos; }

    Token Next();

    Token Peek() {
        const std::size_t saved = m_pos;
        Token t = Next();
        m_pos = saved;
        return t;
    }

    // Moves past a comment: the rest of its line, strings and all, and on over
    // each line break that a continuation (a blank and an underscore ending the
    // line) comes before, as VB continues a comment.
    void SkipComment() {
        for (;;) {
            const std::size_t begin = m_pos;
            while (m_pos < m_text.size() && !IsBreak(m_text[m_pos])) ++m_pos;
            std::size_t i = m_pos;
            while (i > begin && IsBlank(m_text[i - 1])) --i;
            const bool continued = i > begin + 1 && m_text[i - 1] == u'_' && IsBlank(m_text[i - 2]);
            if (!continued || m_pos >= m_text.size()) return;
            m_pos += (m_text[m_pos] == kCr && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == kLf)
                         ? 2
                         : 1;
        }
    }

private:
    // Blanks and tabs, and a continuation: an underscore after a blank or at the
    // start, then blanks only up to the line's end (or the text's).
    void SkipSpace();
    void LexNumber(Token& t, unsigned radix);
    void LexString(Token& t);

    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

inline Token VbLexer::Next() {
    SkipSpace();
    Token t;
    t.begin = m_pos;
    if (m_pos >= m_text.size()) {
        t.kind = Kind::End;
        t.end = m_pos;
        return t;
    }
    const char16_t c = m_text[m_pos];
    if (c == u'\'') {
        SkipComment();
        return Next();
    }
    if (IsBreak(c)) {
        m_pos += (c == kCr && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == kLf) ? 2 : 1;
        t.kind = Kind::LineEnd;
    } else if (IsLetter(c)) {
        while (m_pos < m_text.size() && IsWordChar(m_text[m_pos])) ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == u'$') ++m_pos;
        t.kind = Kind::Word;
    } else if (IsDigit(c)) {
        LexNumber(t, 10);
    } else if (c == u'&' && m_pos + 1 < m_text.size() &&
               (Lower(m_text[m_pos + 1]) == u'h' || Lower(m_text[m_pos + 1]) == u'o')) {
        const unsigned radix = Lower(m_text[m_pos + 1]) == u'h' ? 16 : 8;
        m_pos += 2;
        LexNumber(t, radix);
    } else if (c == kQuote) {
        LexString(t);
    } else if (c == u':' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'=') {
        m_pos += 2;
        t.kind = Kind::Punct;
    } else if (c == u'(' || c == u')' || c == u',' || c == u'&' || c == u'+' || c == u'=' ||
               c == u'.' || c == u':') {
        ++m_pos;
        t.kind = Kind::Punct;
    } else {
        m_pos += (IsHigh(c) && m_pos + 1 < m_text.size() && IsLow(m_text[m_pos + 1])) ? 2 : 1;
        t.kind = Kind::Other;
    }
    t.end = m_pos;
    return t;
}

inline void VbLexer::SkipSpace() {
    for (;;) {
        while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) ++m_pos;
        if (m_pos >= m_text.size() || m_text[m_pos] != u'_') return;
        if (m_pos > 0 && !IsBlank(m_text[m_pos - 1]) && !IsBreak(m_text[m_pos - 1])) return;
        std::size_t i = m_pos + 1;
        while (i < m_text.size() && IsBlank(m_text[i])) ++i;
        if (i < m_text.size() && !IsBreak(m_text[i])) return;
        if (i < m_text.size())
            i += (m_text[i] == kCr && i + 1 < m_text.size() && m_text[i + 1] == kLf) ? 2 : 1;
        m_pos = i;
    }
}

inline void VbLexer::LexNumber(Token& t, unsigned radix) {
    t.kind = Kind::Number;
    bool any = false;
    bool fits = true;
    std::uint64_t value = 0;
    for (; m_pos < m_text.size(); ++m_pos) {
        const char16_t c = Lower(m_text[m_pos]);
        unsigned digit = 0;
        if (IsDigit(c)) {
            digit = static_cast<unsigned>(c - u'0');
        } else if (radix == 16 && c >= u'a' && c <= u'f') {
            digit = static_cast<unsigned>(c - u'a' + 10);
        } else {
            break;
        }
        if (digit >= radix) break;
        any = true;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFu) {
            fits = false;
            value = 0xFFFFFFFFu;
        }
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == u'%' || m_text[m_pos] == u'&')) ++m_pos;
    // A number running into letters, digits or a point ("4.5", "12abc", "&H1G")
    // is one token, and not a whole number.
    bool clean = true;
    while (m_pos < m_text.size() && (IsWordChar(m_text[m_pos]) || m_text[m_pos] == u'.')) {
        clean = false;
        ++m_pos;
    }
    t.value = value;
    t.wellFormed = any && fits && clean;
    t.past32Bits = any && !fits && clean;
}

inline void VbLexer::LexString(Token& t) {
    ++m_pos;
    for (;;) {
        if (m_pos >= m_text.size() || IsBreak(m_text[m_pos])) {
            t.kind = Kind::OpenString;
            return;
        }
        if (m_text[m_pos] == kQuote) {
            if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == kQuote) {
                m_pos += 2;
                continue;
            }
            ++m_pos;
            t.kind = Kind::String;
            return;
        }
        ++m_pos;
    }
}

}  // namespace codegen::callreader
