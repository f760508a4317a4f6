// The argument list of a MsgBox call: the statement and the function form,
// arguments by position, omitted or by name, each bound to its slot once.

#include <optional>

#include "MsgboxCallReader.h"

namespace codegen::callreader {

namespace {

constexpr std::array<std::u16string_view, kSlots> kSlotNames = {u"prompt", u"buttons", u"title",
                                                                u"helpfile", u"context"};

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
            if (m_anyNamed) return FailAt(m_tok, u" (an argument by position after a named one)");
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
    // VB refuses the call: a context names a topic of a help file.
    if (m_given[kContext] && !m_given[kHelpFile])
        return Fail(m_contextAt.first, m_contextAt.second, u" (a help context without a help file)");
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
        default:
            return ReadString(m_values.texts[slot]);
    }
}

}  // namespace codegen::callreader
