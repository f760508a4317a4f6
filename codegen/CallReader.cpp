#include "CallReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>

namespace codegen {

namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';
constexpr char16_t kQuote = u'"';

// Names longer than this are cut in a message, so that a huge token stays readable.
constexpr std::size_t kMaxNamed = 40;

constexpr bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
constexpr bool IsBreak(char16_t c) { return c == kCr || c == kLf; }
constexpr bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsWordChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }
constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

constexpr char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c; }

// VB names compare without regard to letter case; `lower` is given in lower case.
bool SameName(std::u16string_view word, std::u16string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != lower[i]) return false;
    }
    return true;
}

std::u16string LowerName(std::u16string_view word) {
    std::u16string key(word);
    for (char16_t& c : key) c = Lower(c);
    return key;
}

std::u16string Ascii(const char* text) {
    return {text, text + std::char_traits<char>::length(text)};
}

std::u16string DecimalText(std::uint64_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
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
};

// Splits the text into VB tokens. Blanks, tabs and line continuations between
// tokens are skipped; a comment runs to the end of its line.
class Lexer {
public:
    explicit Lexer(std::u16string_view text) : m_text(text) {}

    [[nodiscard]] std::u16string_view Text() const { return m_text; }
    [[nodiscard]] std::size_t Position() const { return m_pos; }
    void Rewind(std::size_t pos) { m_pos = pos; }

    Token Next() {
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
            while (m_pos < m_text.size() && !IsBreak(m_text[m_pos])) ++m_pos;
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

    Token Peek() {
        const std::size_t saved = m_pos;
        Token t = Next();
        m_pos = saved;
        return t;
    }

    // Moves past the rest of the line, strings and all (for a Rem comment).
    void SkipLine() {
        while (m_pos < m_text.size() && !IsBreak(m_text[m_pos])) ++m_pos;
    }

private:
    // Blanks and tabs, and a continuation: an underscore after a blank or at the
    // start, then blanks only up to the line's end (or the text's).
    void SkipSpace() {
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

    void LexNumber(Token& t, unsigned radix) {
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
    }

    void LexString(Token& t) {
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

    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

// The style's four groups, and what each constant name gives.
// The style's groups: the four choices, then the flags, each a group of its own.
enum Group : std::uint8_t {
    kButtons,
    kIcon,
    kDefault,
    kModal,
    kHelpButton,
    kSetForeground,
    kRight,
    kRtlReading,
    kGroups
};
// The bits of each group in a style value.
constexpr std::array<std::uint32_t, kGroups> kGroupBits = {0xFu,    0xF0u,    0xF00u,   0x1000u,
                                                           0x4000u, 0x10000u, 0x80000u, 0x100000u};

struct StyleName {
    std::u16string_view lower;
    Group group;
    std::uint32_t value;
};

// VB's names, then LibreOffice Basic's own for the same values: a call is read
// in either language.
constexpr std::array<StyleName, 35> kStyleNames = {{
    {u"vbokonly", kButtons, 0},
    {u"vbokcancel", kButtons, 1},
    {u"vbabortretryignore", kButtons, 2},
    {u"vbyesnocancel", kButtons, 3},
    {u"vbyesno", kButtons, 4},
    {u"vbretrycancel", kButtons, 5},
    {u"vbcritical", kIcon, 16},
    {u"vbquestion", kIcon, 32},
    {u"vbexclamation", kIcon, 48},
    {u"vbinformation", kIcon, 64},
    {u"vbdefaultbutton1", kDefault, 0},
    {u"vbdefaultbutton2", kDefault, 256},
    {u"vbdefaultbutton3", kDefault, 512},
    {u"vbapplicationmodal", kModal, 0},
    {u"vbsystemmodal", kModal, 4096},
    {u"mb_ok", kButtons, 0},
    {u"mb_okcancel", kButtons, 1},
    {u"mb_abortretryignore", kButtons, 2},
    {u"mb_yesnocancel", kButtons, 3},
    {u"mb_yesno", kButtons, 4},
    {u"mb_retrycancel", kButtons, 5},
    {u"mb_iconstop", kIcon, 16},
    {u"mb_iconquestion", kIcon, 32},
    {u"mb_iconexclamation", kIcon, 48},
    {u"mb_iconinformation", kIcon, 64},
    {u"mb_defbutton1", kDefault, 0},
    {u"mb_defbutton2", kDefault, 256},
    {u"mb_defbutton3", kDefault, 512},
    {u"mb_applmodal", kModal, 0},
    {u"mb_systemmodal", kModal, 4096},
    {u"vbdefaultbutton4", kDefault, 768},
    {u"vbmsgboxhelpbutton", kHelpButton, 16384},
    {u"vbmsgboxsetforeground", kSetForeground, 65536},
    {u"vbmsgboxright", kRight, 524288},
    {u"vbmsgboxrtlreading", kRtlReading, 1048576},
}};

constexpr std::array<const char*, kGroups> kSecondOf = {
    " (a second button set)", " (a second icon)",        " (a second default button)",
    " (a second modality)",   " (a second help button)", " (given twice)",
    " (given twice)",         " (given twice)"};

// The argument slots, in their positional order.
enum Slot : std::uint8_t { kPrompt, kStyle, kTitle, kHelpFile, kContext, kSlots };
constexpr std::array<std::u16string_view, kSlots> kSlotNames = {u"prompt", u"buttons", u"title",
                                                                u"helpfile", u"context"};

// Every line break of a text (CR LF, CR, LF) as the CR LF the fields hold.
std::u16string FieldText(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (c == kCr) {
            out += u"\r\n";
            if (i + 1 < value.size() && value[i + 1] == kLf) ++i;
        } else if (c == kLf) {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(std::u16string_view text) : m_lex(text) {}

    CallReadResult Read() {
        if (!FindCall() || !ReadCall()) return m_error;
        return Result();
    }

private:
    // ---- where the call stands ----

    // Moves to the first MsgBox name outside strings and comments and checks its
    // qualifier; m_statementStart then says whether the call begins a statement.
    bool FindCall() {
        // The last few tokens, to see the qualifier and what came before it.
        struct Seen {
            Token token;
            bool statementStart;
        };
        std::array<Seen, 5> seen{};
        std::size_t count = 0;
        bool statementStart = true;
        for (;;) {
            const Token t = m_lex.Next();
            if (t.kind == Kind::End) {
                m_error = NotUnderstood{u"no MsgBox call in the text", 1, 1};
                return false;
            }
            if (t.kind == Kind::Word && statementStart && SameName(Source(t), u"rem")) {
                m_lex.SkipLine();
                continue;
            }
            const auto remember = [&](const Token& token, bool start) {
                std::copy_backward(seen.begin(), seen.end() - 1, seen.end());
                seen[0] = {token, start};
                ++count;
            };
            if (t.kind == Kind::Word && statementStart && !SameName(Source(t), u"msgbox") &&
                IsPunct(m_lex.Peek(), u"=")) {
                const Token equals = m_lex.Next();
                if (ReadAssignment(t)) continue;  // at the statement's end, read again
                // Other code: the scan goes on after the "=".
                remember(t, true);
                remember(equals, false);
                statementStart = false;
                continue;
            }
            remember(t, statementStart);
            if (t.kind == Kind::Word && SameName(Source(t), u"msgbox")) {
                const std::size_t known = std::min(count, seen.size());
                auto is = [&](std::size_t back, std::u16string_view lower) {
                    if (back >= known) return false;
                    const Token& s = seen[back].token;
                    if (lower == u".") return IsPunct(s, u".");
                    return s.kind == Kind::Word && SameName(Source(s), lower);
                };
                std::size_t first = 0;  // how far back the qualified name begins
                if (is(1, u".")) {
                    bool ours = false;
                    if (is(2, u"vba")) {
                        first = 2;
                        ours = !is(3, u".");
                    } else if (is(2, u"interaction")) {
                        first = is(3, u".") ? 4 : 2;
                        ours = first == 2 || (is(4, u"vba") && !is(5, u"."));
                    }
                    if (!ours) {
                        // Another object's MsgBox: named from the start of its qualifier.
                        std::size_t back = 1;
                        while (back + 1 < known) {
                            const bool dot = IsPunct(seen[back].token, u".");
                            const Token& before = seen[back + 1].token;
                            if (dot ? before.kind != Kind::Word : !IsPunct(before, u".")) break;
                            ++back;
                        }
                        return Fail(seen[back].token.begin, t.end, u" (not the MsgBox of VBA)");
                    }
                }
                m_statementStart = seen[first].statementStart;
                m_callName = {seen[first].token.begin, t.end};
                return true;
            }
            statementStart = t.kind == Kind::LineEnd ||
                             (t.kind == Kind::Punct && Source(t) == u":") ||
                             (t.kind == Kind::Word &&
                              (SameName(Source(t), u"then") || SameName(Source(t), u"else")));
        }
    }

    // `name = text`, the lexer after the "=": a string variable that the call
    // may use, as the long texts of copied code are built up. True when the
    // whole statement is such an assignment; the lexer then stands at its end.
    // Otherwise the variable is no longer known, and the lexer is put back.
    bool ReadAssignment(const Token& name) {
        const std::size_t afterEquals = m_lex.Position();
        const std::u16string key = LowerName(Source(name));
        // `v = v & ...` appends to the value in place, so that a text built up
        // over many statements is read in linear time.
        std::u16string value;
        Advance();
        std::size_t ownLength = std::u16string::npos;
        if (m_tok.kind == Kind::Word && SameName(Source(m_tok), key)) {
            if (auto found = m_variables.find(key); found != m_variables.end()) {
                value = std::move(found->second);
                ownLength = value.size();
                Advance();
                if (!IsPunct(m_tok, u"&") && !IsPunct(m_tok, u"+")) {
                    m_variables[key] = std::move(value);
                    if (!EndsStatement(m_tok)) return Reject(afterEquals, key);
                    m_lex.Rewind(m_tok.begin);  // `v = v` keeps the value
                    return true;
                }
                Advance();
            }
        }
        m_self = {key, ownLength};
        const bool read = ReadString(value) && EndsStatement(m_tok);
        m_self = {};
        if (!read) return Reject(afterEquals, key);
        m_variables[key] = std::move(value);
        m_lex.Rewind(m_tok.begin);
        return true;
    }

    bool Reject(std::size_t afterEquals, const std::u16string& key) {
        m_variables.erase(key);
        m_error = {};
        m_lex.Rewind(afterEquals);
        return false;
    }

    // ---- the call ----

    bool ReadCall() {
        const std::size_t afterName = m_lex.Position();
        Advance();
        if (IsPunct(m_tok, u"(")) {
            Advance();
            if (!ReadArguments(true)) return false;
            Advance();
            // `MsgBox ("a"), 4` is the statement whose first argument stands in
            // parentheses: the list just read was only its message.
            const bool more = IsPunct(m_tok, u",") || IsPunct(m_tok, u"&") ||
                              IsPunct(m_tok, u"+") || IsWord(m_tok, u"or");
            if (!m_statementStart || !more || m_lastSlot != 0 || m_anyNamed) return true;
            m_lex.Rewind(afterName);
            m_given = {};
            m_values = {};
            Advance();
        }
        return ReadArguments(false);
    }

    // The argument list, up to the closing parenthesis (left on it) or the end
    // of the statement.
    bool ReadArguments(bool parenthesised) {
        auto atClose = [&] { return parenthesised ? IsPunct(m_tok, u")") : EndsStatement(m_tok); };
        m_anyNamed = false;
        m_lastSlot = 0;
        std::size_t index = 0;  // the slot of the next argument by position
        for (;;) {
            if (atClose()) {
                // `MsgBox` and `MsgBox()` lack the message; `MsgBox "a",` ends after a comma.
                if (index == 0) break;
                return FailAt(m_tok, u"");
            }
            if (IsPunct(m_tok, u",")) {
                if (m_anyNamed) return FailAt(m_tok, u" (an omitted argument after a named one)");
            } else if (m_tok.kind == Kind::Word && IsPunct(m_lex.Peek(), u":=")) {
                std::optional<Slot> named;
                for (std::size_t s = 0; s < kSlots; ++s) {
                    if (SameName(Source(m_tok), kSlotNames[s])) named = static_cast<Slot>(s);
                }
                if (!named) return FailAt(m_tok, u" (no argument of MsgBox has this name)");
                if (m_given[*named]) return FailAt(m_tok, u" (given twice)");
                m_anyNamed = true;
                Advance();
                Advance();
                if (!ReadArgument(*named)) return false;
            } else {
                if (m_anyNamed)
                    return FailAt(m_tok, u" (an argument by position after a named one)");
                if (index >= kSlots) return FailAt(m_tok, u" (a sixth argument)");
                if (!ReadArgument(static_cast<Slot>(index))) return false;
            }
            if (atClose()) break;
            if (!IsPunct(m_tok, u",")) return FailAt(m_tok, u"");
            ++index;
            Advance();
        }
        m_lastSlot = index;
        if (!m_given[kPrompt])
            return Fail(m_callName.first, m_callName.second, u" (a call without a message)");
        return true;
    }

    bool ReadArgument(Slot slot) {
        m_given[slot] = true;
        switch (slot) {
            case kStyle:
                return ReadStyle();
            case kContext:
                return ReadContext();
            default:
                return ReadString(m_values.texts[slot]);
        }
    }

    // ---- expressions ----

    // Items joined by operators, any of them in parentheses. Joining strings, or
    // style parts of different groups, gives the same whatever the grouping, so
    // the parentheses are only counted, never recursed into: any depth is read.
    template <typename ReadItem, typename IsJoin>
    bool ReadJoined(ReadItem readItem, IsJoin isJoin) {
        std::size_t depth = 0;
        for (;;) {
            while (IsPunct(m_tok, u"(")) {
                ++depth;
                Advance();
            }
            if (!readItem()) return false;
            while (depth > 0 && IsPunct(m_tok, u")")) {
                --depth;
                Advance();
            }
            if (!isJoin()) break;
            Advance();
        }
        return depth == 0 || FailAt(m_tok, u"");
    }

    // The value of a string expression, appended to `value`.
    bool ReadString(std::u16string& value) {
        return ReadJoined([&] { return ReadStringItem(value); },
                          [&] { return IsPunct(m_tok, u"&") || IsPunct(m_tok, u"+"); });
    }

    bool ReadStringItem(std::u16string& value) {
        if (m_tok.kind == Kind::String) {
            const std::u16string_view source = Source(m_tok);
            for (std::size_t i = 1; i + 1 < source.size(); ++i) {
                value += source[i];
                if (source[i] == kQuote) ++i;
            }
            Advance();
            return true;
        }
        if (m_tok.kind == Kind::OpenString)
            return FailAt(m_tok, u" (a string with no closing quote)");
        if (m_tok.kind != Kind::Word) return FailAt(m_tok, u"");
        const std::u16string_view word = Source(m_tok);
        struct Named {
            std::u16string_view lower;
            std::u16string_view value;
        };
        static constexpr std::array<Named, 6> kNamedStrings = {{{u"vbcr", u"\r"},
                                                                {u"vblf", u"\n"},
                                                                {u"vbcrlf", u"\r\n"},
                                                                {u"vbnewline", u"\r\n"},
                                                                {u"vbtab", u"\t"},
                                                                {u"vbnullstring", u""}}};
        for (const Named& n : kNamedStrings) {
            if (SameName(word, n.lower)) {
                value += n.value;
                Advance();
                return true;
            }
        }
        // A string variable assigned before the call (while it is being
        // assigned, its old value is the start of `value`).
        if (!m_self.first.empty() && SameName(word, m_self.first) &&
            m_self.second != std::u16string::npos) {
            value.append(value, 0, m_self.second);
            Advance();
            return true;
        }
        if (auto found = m_variables.find(LowerName(word)); found != m_variables.end()) {
            value += found->second;
            Advance();
            return true;
        }
        const bool chr = SameName(word, u"chr") || SameName(word, u"chr$");
        const bool chrw = SameName(word, u"chrw") || SameName(word, u"chrw$");
        if (!chr && !chrw) return FailAt(m_tok, u"");
        Advance();
        if (!IsPunct(m_tok, u"(")) return FailAt(m_tok, u"");
        Advance();
        if (m_tok.kind != Kind::Number || !m_tok.wellFormed) return FailAt(m_tok, u"");
        // ChrW is the character itself, and so is LibreOffice Basic's Chr (past 255
        // VB's Chr fails when the code runs). Chr of 128 to 255 is the code page's
        // character in VB, which the text cannot say.
        if (m_tok.value > 0xFFFFu)
            return FailAt(m_tok,
                          chr ? u" (Chr of a code above 65535)" : u" (ChrW of a code above 65535)");
        if (chr && m_tok.value > 127u && m_tok.value < 256u)
            return FailAt(m_tok, u" (Chr of 128 to 255, which depends on the code page)");
        value += static_cast<char16_t>(m_tok.value);
        Advance();
        if (!IsPunct(m_tok, u")")) return FailAt(m_tok, u"");
        Advance();
        return true;
    }

    bool ReadStyle() {
        std::array<bool, kGroups> claimed{};
        std::uint32_t style = 0;
        auto readPart = [&] {
            std::array<std::uint32_t, kGroups> parts{};
            std::array<bool, kGroups> claims{};
            if (m_tok.kind == Kind::Number) {
                if (!m_tok.wellFormed) return FailAt(m_tok, u"");
                const auto v = static_cast<std::uint32_t>(m_tok.value);
                std::uint32_t known = 0;
                for (std::size_t g = 0; g < kGroups; ++g) {
                    parts[g] = v & kGroupBits[g];
                    known |= kGroupBits[g];
                }
                // Bits of no group (vbMsgBoxRight's neighbours, a task-modal box)
                // and values past a group's last name are boxes this window cannot build.
                const bool shown = (v & ~known) == 0 && parts[kButtons] <= 5 &&
                                   parts[kIcon] <= 64 && parts[kDefault] <= 768;
                if (!shown) return FailAt(m_tok, u" (a style the window cannot show)");
                for (std::size_t g = 0; g < kGroups; ++g) claims[g] = parts[g] != 0;
            } else if (m_tok.kind == Kind::Word) {
                const std::u16string_view word = Source(m_tok);
                const StyleName* found = nullptr;
                for (const StyleName& n : kStyleNames) {
                    if (SameName(word, n.lower)) found = &n;
                }
                if (!found) {
                    return FailAt(m_tok, u"");
                }
                parts[found->group] = found->value;
                claims[found->group] = true;
            } else {
                return FailAt(m_tok, m_tok.kind == Kind::OpenString
                                         ? u" (a string with no closing quote)"
                                         : u"");
            }
            // Named constants claim their group even at 0 (vbOKOnly); numbers the
            // groups they set.
            for (std::size_t g = 0; g < kGroups; ++g) {
                if (!claims[g]) continue;
                if (claimed[g]) return FailAt(m_tok, Ascii(kSecondOf[g]));
                claimed[g] = true;
                style += parts[g];
            }
            Advance();
            return true;
        };
        if (!ReadJoined(readPart, [&] { return IsPunct(m_tok, u"+") || IsWord(m_tok, u"or"); }))
            return false;
        m_values.style = style;
        return true;
    }

    bool ReadContext() {
        auto readNumber = [&] {
            if (m_tok.kind != Kind::Number || !m_tok.wellFormed) return FailAt(m_tok, u"");
            if (m_tok.value > static_cast<std::uint64_t>(kMaxContext))
                return FailAt(m_tok, u" (a help context outside 0 to 32767)");
            m_values.context = static_cast<std::int32_t>(m_tok.value);
            Advance();
            return true;
        };
        return ReadJoined(readNumber, [] { return false; });
    }

    // ---- the result ----

    CallReading Result() const {
        CallReading r;
        MsgboxSetting& s = r.setting;
        InitMsgboxSetting(s);
        const std::uint32_t style = m_values.style;
        s.MsgButtons = kButtonNames[style & 0xFu];
        s.MsgIcon.clear();
        for (const IconValue& icon : kIconValues) {
            if (icon.value == static_cast<std::int16_t>(style & 0xF0u)) s.MsgIcon = icon.name;
        }
        const std::uint32_t defaultButton = (style & kGroupBits[kDefault]) >> 8;
        s.MsgDefaultButton = defaultButton < kDefaultButtonNames.size()
                                 ? kDefaultButtonNames[defaultButton]
                                 : kFourthDefaultButton;
        s.MsgModal = kModalNames[(style & kGroupBits[kModal]) != 0 ? 1 : 0];
        for (const StyleFlag& flag : kStyleFlags) {
            if ((style & static_cast<std::uint32_t>(flag.value)) != 0) s.*flag.member = kTrue;
        }
        s.MsgPrompt = FieldText(m_values.texts[kPrompt]);
        s.MsgTitle = FieldText(m_values.texts[kTitle]);
        s.MsgHelpFile = FieldText(m_values.texts[kHelpFile]);
        s.MsgHelpContext = m_values.context;
        r.helpContextText = DecimalText(static_cast<std::uint64_t>(s.MsgHelpContext));
        return r;
    }

    // ---- tokens ----

    void Advance() { m_tok = m_lex.Next(); }

    [[nodiscard]] std::u16string_view Source(const Token& t) const {
        return m_lex.Text().substr(t.begin, t.end - t.begin);
    }
    [[nodiscard]] bool IsPunct(const Token& t, std::u16string_view p) const {
        return t.kind == Kind::Punct && Source(t) == p;
    }
    [[nodiscard]] bool IsWord(const Token& t, std::u16string_view lower) const {
        return t.kind == Kind::Word && SameName(Source(t), lower);
    }
    // A statement ends with its line, a colon, or Else (`If x Then MsgBox "a" Else ...`).
    [[nodiscard]] bool EndsStatement(const Token& t) const {
        return t.kind == Kind::End || t.kind == Kind::LineEnd || IsPunct(t, u":") ||
               IsWord(t, u"else");
    }

    // ---- failing ----

    bool FailAt(const Token& t, std::u16string_view why) {
        return Fail(t.begin, t.end, why, t.kind);
    }

    // Names the text from `begin` to `end` (what a token of `kind` is, for the
    // ones that have no readable text) followed by `why`.
    bool Fail(std::size_t begin, std::size_t end, std::u16string_view why, Kind kind = Kind::Word) {
        std::u16string what;
        const std::u16string_view source = m_lex.Text().substr(begin, end - begin);
        if (kind == Kind::End) {
            what = u"the end of the text";
        } else if (kind == Kind::LineEnd) {
            what = u"the end of the line";
        } else if (kind == Kind::Other && (source[0] < 0x20 || source[0] > 0x7E)) {
            // A control character, or one that a console or a box may not show.
            char buf[24];
            const char32_t cp =
                source.size() == 2 ? 0x10000 + ((static_cast<char32_t>(source[0]) - 0xD800) << 10) +
                                         (static_cast<char32_t>(source[1]) - 0xDC00)
                                   : source[0];
            std::snprintf(buf, sizeof buf, "the character U+%04X", static_cast<unsigned>(cp));
            what = Ascii(buf);
        } else {
            // Strings may hold any character: cut at a whole character.
            std::size_t n = std::min(source.size(), kMaxNamed);
            if (n < source.size() && n > 0 && IsHigh(source[n - 1])) --n;
            what = source.substr(0, n);
            if (n < source.size()) what += u"...";
        }
        what += why;
        m_error = NotUnderstood{std::move(what), 1, 1};
        LineAndColumn(begin, m_error.line, m_error.column);
        return false;
    }

    void LineAndColumn(std::size_t offset, std::size_t& line, std::size_t& column) const {
        const std::u16string_view text = m_lex.Text();
        line = 1;
        column = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == kCr || c == kLf) {
                if (c == kCr && i + 1 < offset && text[i + 1] == kLf) ++i;
                ++line;
                column = 1;
            } else if (!(IsLow(c) && i > 0 && IsHigh(text[i - 1]))) {
                ++column;
            }
        }
    }

    static constexpr std::int32_t kMaxContext = 32767;

    Lexer m_lex;
    Token m_tok;
    bool m_statementStart = true;
    std::pair<std::size_t, std::size_t> m_callName;  // where the (qualified) name stands
    std::size_t m_lastSlot = 0;
    bool m_anyNamed = false;
    std::array<bool, kSlots> m_given{};
    struct Values {
        std::array<std::u16string, kSlots> texts;
        std::uint32_t style = 0;
        std::int32_t context = 0;
    } m_values;
    NotUnderstood m_error;
    // String variables assigned before the call, by lower-case name.
    std::unordered_map<std::u16string, std::u16string> m_variables;
    // The variable being assigned, and the length of its old value at the
    // start of the new one (npos when the new value does not start with it).
    std::pair<std::u16string, std::size_t> m_self;
};

}  // namespace

CallReadResult ReadMsgboxCall(std::u16string_view text) { return Reader(text).Read(); }

std::u16string NotUnderstoodText(const NotUnderstood& error) {
    std::u16string out = u"Not understood at line ";
    out += DecimalText(error.line);
    out += u", column ";
    out += DecimalText(error.column);
    out += u": ";
    out += error.what;
    return out;
}

}  // namespace codegen
