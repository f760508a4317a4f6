// The argument list of a MsgBox or InputBox call: the statement and the
// function form, arguments by position, omitted or by name, each bound to its
// slot once.

#include <optional>

#include "MsgboxCallReader.h"

namespace codegen::callreader {

namespace {

// The names VB gives the arguments, by slot.
constexpr std::array<std::u16string_view, kSlots> kSlotNames = {
    u"prompt", u"buttons", u"title", u"helpfile", u"context", u"default", u"xpos", u"ypos"};

// Each dialog's slots in their positional order, and what an argument past
// the last is called.
struct Signature {
    std::array<Slot, kSlots> order;
    std::size_t count;
    std::u16string_view oneTooMany;
};
constexpr Signature kMsgboxSignature = {{kPrompt, kStyle, kTitle, kHelpFile, kContext}, 5,
                                        u" (a sixth argument)"};
constexpr Signature kInputboxSignature = {
    {kPrompt, kTitle, kDefaultText, kXPos, kYPos, kHelpFile, kContext}, 7, u" (an eighth argument)"};

}  // namespace

bool MsgboxCallReader::ReadCall() {
    const std::size_t afterName = m_lex.Position();
    Advance();
    if (IsPunct(m_tok, u"(")) {
        Advance();
        if (!ReadArguments(true)) return false;
        m_place.end = m_tok.end;  // the closing parenthesis
        Advance();
        // `MsgBox ("a"), 4` is the statement whose first argument stands in
        // parentheses: the list just read was only its message.
        const bool more = IsPunct(m_tok, u",") || IsPunct(m_tok, u"&") || IsPunct(m_tok, u"+") ||
                          IsWord(m_tok, u"or");
        if (!m_statementStart || !more || m_lastSlot != 0 || m_anyNamed) return true;
        m_lex.Rewind(afterName);
        m_given = {};
        m_values = {};
        m_tok.end = m_callName.second;
        Advance();
    }
    if (!ReadArguments(false)) return false;
    m_place.end = m_lastEnd;  // the last argument's last token
    return true;
}

bool MsgboxCallReader::ReadArguments(bool parenthesised) {
    auto atClose = [&] { return parenthesised ? IsPunct(m_tok, u")") : EndsStatement(m_tok); };
    const Signature& signature =
        m_dialog == Dialog::Inputbox ? kInputboxSignature : kMsgboxSignature;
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
            for (std::size_t i = 0; i < signature.count; ++i) {
                const Slot s = signature.order[i];
                if (SameName(Source(m_tok), kSlotNames[s])) named = s;
            }
            if (!named) {
                return FailAt(m_tok, u" (no argument of " + std::u16string(DialogName()) +
                                         u" has this name)");
            }
            if (m_given[*named]) return FailAt(m_tok, u" (given twice)");
            m_anyNamed = true;
            Advance();
            Advance();
            if (!ReadArgument(*named)) return false;
        } else {
            if (m_anyNamed) return FailAt(m_tok, u" (an argument by position after a named one)");
            if (index >= signature.count) return FailAt(m_tok, signature.oneTooMany);
            if (!ReadArgument(signature.order[index])) return false;
        }
        if (atClose()) break;
        if (!IsPunct(m_tok, u",")) return FailAt(m_tok, u"");
        ++index;
        Advance();
    }
    m_lastSlot = index;
    if (!m_given[kPrompt]) {
        return Fail(m_callName.first, m_callName.second,
                    m_dialog == Dialog::Inputbox ? u" (a call without a prompt)"
                                                 : u" (a call without a message)");
    }
    // VB refuses the call: a context names a topic of a help file.
    if (m_given[kContext] && !m_given[kHelpFile])
        return Fail(m_contextAt.first, m_contextAt.second, u" (a help context without a help file)");
    // InputBox takes the two together: a file alone is refused when the code runs.
    if (m_dialog == Dialog::Inputbox && m_given[kHelpFile] && !m_given[kContext]) {
        return Fail(m_helpFileAt.first, m_helpFileAt.second,
                    u" (a help file without a help context)");
    }
    return true;
}

bool MsgboxCallReader::ReadArgument(Slot slot) {
    m_given[slot] = true;
    switch (slot) {
        case kStyle:
            return ReadStyle();
        case kContext: {
            m_contextAt.first = m_tok.begin;
            const bool read = ReadContext();
            m_contextAt.second = m_lastEnd;
            return read;
        }
        case kXPos:
            return ReadPosition(m_values.x);
        case kYPos:
            return ReadPosition(m_values.y);
        case kHelpFile: {
            m_helpFileAt.first = m_tok.begin;
            const bool read = ReadString(m_values.texts[slot]);
            m_helpFileAt.second = m_lastEnd;
            return read;
        }
        default:
            return ReadString(m_values.texts[slot]);
    }
}

}  // namespace codegen::callreader
