#pragma once

// The reader behind ReadMsgboxCall and ReadDialogCall: one pass over the tokens, with the current
// token, the error and what has been read so far. Its members are defined in
// files of their own, one per part of the grammar: finding the call and the
// result (CallReader.cpp), the argument list (CallArgumentBinding.cpp), string
// expressions and the variables they may use (CallStringReading.cpp), and the
// style and the help context (CallStyleReading.cpp).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

#include "CallReader.h"
#include "MsgboxSetting.h"
#include "VbLexer.h"

namespace codegen::callreader {

inline std::u16string Ascii(const char* text) {
    return {text, text + std::char_traits<char>::length(text)};
}

inline std::u16string DecimalText(std::uint64_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

// The argument slots of both dialogs (each dialog's positional order is its own).
enum Slot : std::uint8_t {
    kPrompt,
    kStyle,
    kTitle,
    kHelpFile,
    kContext,
    kDefaultText,
    kXPos,
    kYPos,
    kSlots
};

// The dialog a call opens.
enum class Dialog : std::uint8_t { Msgbox, Inputbox };

// Sets on `s` the choices and flags that a style value gives.
void SetStyleChoices(MsgboxSetting& s, std::uint32_t style);

class MsgboxCallReader {
public:
    // Reads MsgBox calls only, or (`inputBoxToo`) the first call of either dialog.
    explicit MsgboxCallReader(std::u16string_view text, bool inputBoxToo = false)
        : m_lex(text), m_limit(std::max(text.size(), kMinTextLimit)), m_inputBoxToo(inputBoxToo) {}

    DialogCallResult Read() {
        if (FindCall() && ReadCall()) {
            if (m_dialog == Dialog::Inputbox) return InputResult();
            return Result();
        }
        // Counted once, at the end: the scan before the call may fail and go on
        // at every line of other code.
        LineAndColumn(m_errorAt, m_error.line, m_error.column);
        return m_error;
    }

    // Where the call read stands (after a successful Read).
    [[nodiscard]] CallPlace Place() const { return m_place; }

    // The longest text the reader builds, in characters, unless the code it
    // reads is longer: a string literal never gives more than its own length, so
    // only texts copied from variables over and over (`s = s & s`) reach it.
    static constexpr std::size_t kMinTextLimit = std::size_t{1} << 20;

private:
    // The last few tokens before a dialog's name, to see its qualifier and
    // (`v = VBA.Interaction.MsgBox`) the variable assigned to.
    struct Seen {
        Token token;
        bool statementStart;
    };
    using SeenTokens = std::array<Seen, 7>;

    // ---- where the call stands (CallReader.cpp) ----

    // Moves to the first name of a dialog read outside strings and comments and
    // checks its qualifier; m_statementStart then says whether the call begins
    // a statement, and m_dialog which dialog it opens.
    bool FindCall();
    // The dialog `t` names, if it names one.
    [[nodiscard]] std::optional<Dialog> DialogNamed(const Token& t) const;
    // The dialog's name `name`, the last of the `known` tokens in `seen`: true
    // when VBA's, and then where the call's name begins.
    bool TakeCall(const SeenTokens& seen, std::size_t known, const Token& name);
    // "MsgBox" or "InputBox", as messages name the call's dialog.
    [[nodiscard]] std::u16string_view DialogName() const {
        return m_dialog == Dialog::Inputbox ? u"InputBox" : u"MsgBox";
    }

    // ---- conditional compilation (CallDirectives.cpp) ----

    // The directive whose "#" is `hash`, at a line's start, and the lines it
    // leaves out; the lexer then stands at the end of the last directive's line.
    bool Directive(const Token& hash);
    // The value of a directive's expression, the lexer after its #Const "=" or
    // its #If (`ending`: up to its Then); nothing when not known.
    std::optional<std::int64_t> DirectiveValue(VbLexer& lex, bool ending);

    // ---- string variables (CallStringReading.cpp) ----

    // `name = text`, the lexer after the "=": a string variable that the call
    // may use, as the long texts of copied code are built up. True when the
    // whole statement is such an assignment; the lexer then stands at its end.
    // Otherwise the variable is no longer known, and the lexer is put back.
    bool ReadAssignment(const Token& name);
    bool Reject(std::size_t afterEquals, const std::u16string& key);
    // The variables' values, and the sum of their lengths kept with them.
    void Store(const std::u16string& key, std::u16string value);
    void Store(const std::u16string& key, std::shared_ptr<std::u16string> value);
    // Counts `n` more characters copied; fails at `t` past the budget.
    bool Copied(std::size_t n, const Token& t);
    std::u16string Take(const std::u16string& key);
    void Forget(const std::u16string& key);
    // Fails at `t` when `value` would grow past the limit by `more` characters.
    bool TooLong(const std::u16string& value, std::size_t more, const Token& t);
    bool FailTooLong(std::size_t begin, std::size_t end);

    // ---- the call (CallArgumentBinding.cpp) ----

    bool ReadCall();
    // The argument list, up to the closing parenthesis (left on it) or the end
    // of the statement.
    bool ReadArguments(bool parenthesised);
    bool ReadArgument(Slot slot);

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

    // The value of a string expression, appended to `value` (CallStringReading.cpp).
    bool ReadString(std::u16string& value);
    bool ReadStringItem(std::u16string& value);

    // The style and the help context (CallStyleReading.cpp).
    bool ReadStyle();
    bool ReadContext();
    // An input box's X or Y: a whole number of twips, perhaps negative.
    bool ReadPosition(std::int32_t& value);

    // ---- the result (CallReader.cpp) ----

    CallReading Result() const;
    InputCallReading InputResult() const;

    // ---- tokens ----

    void Advance() {
        m_lastEnd = m_tok.end;
        m_tok = m_lex.Next();
    }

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
    // ones that have no readable text) followed by `why` (CallReader.cpp).
    bool Fail(std::size_t begin, std::size_t end, std::u16string_view why, Kind kind = Kind::Word);
    void LineAndColumn(std::size_t offset, std::size_t& line, std::size_t& column) const;

    static constexpr std::int32_t kMaxContext = 32767;

    VbLexer m_lex;
    const std::size_t m_limit;
    const bool m_inputBoxToo;
    Dialog m_dialog = Dialog::Msgbox;
    Token m_tok;
    bool m_statementStart = true;
    std::pair<std::size_t, std::size_t> m_callName;  // where the (qualified) name stands
    std::pair<std::size_t, std::size_t> m_contextAt;  // where the help context stands
    std::pair<std::size_t, std::size_t> m_helpFileAt;  // where the help file stands
    std::size_t m_lastEnd = 0;  // the end of the token before m_tok
    CallPlace m_place;
    std::size_t m_lastSlot = 0;
    bool m_anyNamed = false;
    std::array<bool, kSlots> m_given{};
    struct Values {
        std::array<std::u16string, kSlots> texts;
        std::uint32_t style = 0;
        std::int32_t context = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    } m_values;
    NotUnderstood m_error;
    std::size_t m_errorAt = 0;  // where m_error stands, as offsets in the text
    std::size_t m_errorEnd = 0;
    // m_error says a text grew past the limit, or was copied too often: a call
    // that uses the variable is refused for the same reason.
    bool m_grewTooLong = false;
    // String variables assigned before the call, by lower-case name. A copy
    // (`a = s`) shares its text with the variable it copies, so that code
    // copying a long text over and over is read in linear time.
    std::unordered_map<std::u16string, std::shared_ptr<std::u16string>> m_variables;
    // Characters copied from variables into other texts so far: beyond a few
    // times the limit, the code is refused rather than read for minutes.
    std::size_t m_copied = 0;
    static constexpr std::size_t kCopiesPerLimit = 16;
    std::size_t m_stored = 0;  // the length of all their values together
    // Variables whose text grew past the limit, and where it did: a call that
    // uses one is refused there.
    struct Refused {
        NotUnderstood error;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::unordered_map<std::u16string, Refused> m_tooLong;
    // The #If blocks open where the lexer stands: whether their code is read,
    // whether one of their branches was taken, and whether the branch depends
    // on a constant the text does not set.
    struct Branch {
        bool parentLive = true;
        bool live = true;
        bool taken = false;
        bool undecided = false;
    };
    std::vector<Branch> m_branches;
    // Where each undecided #If or #ElseIf open now stands.
    std::vector<std::pair<std::size_t, std::size_t>> m_uncertain;
    // The constants of #Const, by lower-case name; nothing when not known.
    std::unordered_map<std::u16string, std::optional<std::int64_t>> m_constants;
    // The variable being assigned, and the length of its old value at the
    // start of the new one (npos when the new value does not start with it).
    std::pair<std::u16string, std::size_t> m_self;
};

}  // namespace codegen::callreader
