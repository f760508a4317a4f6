/*
 * Finds the first dialog call in VB source, token by token, and builds a setting from the values
 * read for it, or an error naming the piece of text at fault. The public functions near the end
 * each run one reader over the text and unwrap the variant it returns. FindCall passes over other
 * code, gives assignments to ReadAssignment and lines that begin with # to Directive, then hands
 * its last few tokens to TakeCall, which checks the qualifier and records the place. Result and
 * InputResult only convert values already gathered, so the arguments must have been read first.
 */
#include "CallReader.h"

#include <algorithm>
#include <cstdio>

#include "MsgboxCallReader.h"

namespace codegen {

namespace callreader {

namespace {

// Names longer than this are cut in a message, so that a huge token stays readable.
constexpr std::size_t kMaxNamed = 40;

// Every line break of a text (CR LF, CR, LF) as the CR LF the fields hold.
std::u16string FieldText(std::u16string_view value) {
    std::u16string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (c == kCr) {
            out += u"\r\n";
            // The LF of a CR LF pair is consumed with its CR, so the pair gives one break: "a", CR
            // LF, LF, "b" comes out with two breaks, not three.
            if (i + 1 < value.size() && value[i + 1] == kLf) ++i;
        } else if (c == kLf) {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool MsgboxCallReader::FindCall() {
    // The last few tokens, to see the qualifier and what came before it.
    SeenTokens seen{};
    std::size_t count = 0;
    // Kept apart from lineStart because a statement can also begin after a colon, Then or Else,
    // while a directive counts only at the start of a line.
    bool statementStart = true;
    bool lineStart = true;
    for (;;) {
        const Token t = m_lex.Next();
        const bool atLineStart = lineStart;
        lineStart = t.kind == Kind::LineEnd;
        if (atLineStart && t.kind == Kind::Other && Source(t) == u"#") {
            // A directive that cannot be read ends the whole search with its error, since which
            // code counts may depend on it.
            if (!Directive(t)) return false;
            continue;
        }
        if (t.kind == Kind::End) {
            // No single token is at fault here, so the error is set directly, at the start of the
            // text, and not through Fail.
            m_error = NotUnderstood{
                std::u16string(m_inputBoxToo ? kNoDialogCallInText : kNoCallInText), 1, 1};
            m_errorAt = 0;
            return false;
        }
        // Only a `rem` that begins a statement opens a comment; anywhere else it is taken as an
        // ordinary word.
        if (t.kind == Kind::Word && statementStart && SameName(Source(t), u"rem")) {
            m_lex.SkipComment();
            continue;
        }
        // Shifts the window by one and puts the newest token at index 0, dropping the oldest. The
        // count keeps growing past the window's size, so it is capped before use.
        const auto remember = [&](const Token& token, bool start) {
            std::copy_backward(seen.begin(), seen.end() - 1, seen.end());
            seen[0] = {token, start};
            ++count;
        };
        // `Let v = ...` is the assignment `v = ...`.
        if (statementStart && IsWord(t, u"let")) continue;
        const std::optional<Dialog> named = DialogNamed(t);
        // A dialog's own name is never taken as an assignment's target, and the "=" is only peeked
        // at, so a statement of another shape loses no token.
        if (t.kind == Kind::Word && statementStart && !named && IsPunct(m_lex.Peek(), u"=")) {
            const Token equals = m_lex.Next();
            if (ReadAssignment(t)) continue;  // at the statement's end, read again
            // Other code: the scan goes on after the "=".
            remember(t, true);
            remember(equals, false);
            statementStart = false;
            continue;
        }
        remember(t, statementStart);
        // Without m_inputBoxToo an InputBox call is scanned past like other code, and the search
        // goes on to a later MsgBox.
        if (named && (*named == Dialog::Msgbox || m_inputBoxToo)) {
            m_dialog = *named;
            return TakeCall(seen, std::min(count, seen.size()), t);
        }
        statementStart = t.kind == Kind::LineEnd || (t.kind == Kind::Punct && Source(t) == u":") ||
                         (t.kind == Kind::Word &&
                          (SameName(Source(t), u"then") || SameName(Source(t), u"else")));
    }
}

std::optional<Dialog> MsgboxCallReader::DialogNamed(const Token& t) const {
    if (IsWord(t, u"msgbox")) return Dialog::Msgbox;
    // InputBox$ is VB6's and VBA's String-typed InputBox.
    if (IsWord(t, u"inputbox") || IsWord(t, u"inputbox$")) return Dialog::Inputbox;
    return std::nullopt;
}

// `seen` holds the newest token first, so seen[0] is the dialog's name and higher indexes lie
// further left in the text. Only the first `known` entries were filled by the scan; the rest are
// blank and must not be looked at.
bool MsgboxCallReader::TakeCall(const SeenTokens& seen, std::size_t known, const Token& name) {
    if (!m_uncertain.empty()) {
        return Fail(m_uncertain.back().first, m_uncertain.back().second,
                    u" (whether the call is compiled depends on a constant the text does not "
                    u"set)");
    }
    auto is = [&](std::size_t back, std::u16string_view lower) {
        if (back >= known) return false;
        const Token& s = seen[back].token;
        if (lower == u".") return IsPunct(s, u".");
        return s.kind == Kind::Word && SameName(Source(s), lower);
    };
    // For `VBA.Interaction.MsgBox` the tokens back from the name are ".", Interaction, ".", VBA,
    // so this becomes 4; for plain `VBA.MsgBox` it becomes 2, and without a qualifier it stays 0.
    std::size_t first = 0;  // how far back the qualified name begins
    if (is(1, u".")) {
        bool ours = false;
        if (is(2, u"vba")) {
            first = 2;
            // One more dot in front means that VBA is itself a member of something else, as in
            // `Foo.VBA.MsgBox`, which is refused.
            ours = !is(3, u".");
        } else if (is(2, u"interaction")) {
            first = is(3, u".") ? 4 : 2;
            ours = first == 2 || (is(4, u"vba") && !is(5, u"."));
        }
        if (!ours) {
            // Another object's MsgBox: named from the start of its qualifier.
            std::size_t back = 1;
            // Steps left while words and dots alternate, so `a.b.MsgBox` is named whole. A chain
            // longer than the window is named from the oldest token kept.
            while (back + 1 < known) {
                const bool dot = IsPunct(seen[back].token, u".");
                const Token& before = seen[back + 1].token;
                if (dot ? before.kind != Kind::Word : !IsPunct(before, u".")) break;
                ++back;
            }
            return Fail(seen[back].token.begin, name.end,
                        u" (not the " + std::u16string(DialogName()) + u" of VBA)");
        }
    }
    // Whether the call is a statement depends on the first token of the qualified name: in
    // `VBA.MsgBox "a"` it is VBA that began the statement, not MsgBox.
    m_statementStart = seen[first].statementStart;
    m_callName = {seen[first].token.begin, name.end};
    m_place.begin = m_callName.first;
    m_place.nameBegin = name.begin;
    m_place.statement = m_statementStart;
    // `variable = MsgBox(...)`: a name that began its statement, then "=".
    if (first + 2 < known && IsPunct(seen[first + 1].token, u"=") &&
        seen[first + 2].token.kind == Kind::Word && seen[first + 2].statementStart)
        m_place.assignedFrom = seen[first + 2].token.begin;
    m_tok = name;
    return true;
}

CallReading MsgboxCallReader::Result() const {
    CallReading r;
    MsgboxSetting& s = r.setting;
    InitMsgboxSetting(s);
    SetStyleChoices(s, m_values.style);
    s.MsgPrompt = FieldText(m_values.texts[kPrompt]);
    s.MsgTitle = FieldText(m_values.texts[kTitle]);
    s.MsgHelpFile = FieldText(m_values.texts[kHelpFile]);
    s.MsgHelpContext = m_values.context;
    r.helpContextText = DecimalText(static_cast<std::uint64_t>(s.MsgHelpContext));
    return r;
}

InputCallReading MsgboxCallReader::InputResult() const {
    InputCallReading r;
    InputboxSetting& s = r.setting;
    s.InputPrompt = FieldText(m_values.texts[kPrompt]);
    s.InputTitle = FieldText(m_values.texts[kTitle]);
    s.InputDefault = FieldText(m_values.texts[kDefaultText]);
    s.InputHelpFile = FieldText(m_values.texts[kHelpFile]);
    // m_given tells an argument left out from one given as 0, so a position or context that the
    // call omits is not set to 0.
    if (m_given[kXPos]) s.InputX = m_values.x;
    if (m_given[kYPos]) s.InputY = m_values.y;
    if (m_given[kContext]) s.InputHelpContext = m_values.context;
    if (m_place.assignedFrom != std::u16string_view::npos) {
        // The name as written: `strName` (a name the window cannot take, such
        // as `s$`, leaves the window's own).
        const std::u16string_view text = m_lex.Text();
        // The scan takes in a "$" so that `s$` is tested whole and refused; stopping before it
        // would pass off `s` as the variable's name.
        std::size_t end = m_place.assignedFrom;
        while (end < text.size() && (IsWordChar(text[end]) || text[end] == u'$')) ++end;
        const std::u16string_view name = text.substr(m_place.assignedFrom, end - m_place.assignedFrom);
        if (IsVbVariableName(name)) {
            s.InputVariable = name;
            r.assigned = true;
        }
    }
    return r;
}

// Returns false every time, so a caller can record the error and leave in one statement. The line
// and column are put in as 1, 1, while the offset in m_errorAt holds the real position.
bool MsgboxCallReader::Fail(std::size_t begin, std::size_t end, std::u16string_view why,
                            Kind kind) {
    std::u16string what;
    const std::u16string_view source = m_lex.Text().substr(begin, end - begin);
    if (kind == Kind::End) {
        what = u"the end of the text";
    } else if (kind == Kind::LineEnd) {
        what = u"the end of the line";
    } else if (kind == Kind::Other && (source[0] < 0x20 || source[0] > 0x7E)) {
        // A control character, or one that a console or a box may not show.
        char buf[24];
        // Two units are a surrogate pair, joined into one code point: D83D DE00 gives 10000 + F400
        // + 200 = 1F600 in hexadecimal.
        const char32_t cp = source.size() == 2
                                ? 0x10000 + ((static_cast<char32_t>(source[0]) - 0xD800) << 10) +
                                      (static_cast<char32_t>(source[1]) - 0xDC00)
                                : source[0];
        // The longest result, with six hexadecimal digits, takes 22 characters and the closing
        // null, which just fits the buffer.
        std::snprintf(buf, sizeof buf, "the character U+%04X", static_cast<unsigned>(cp));
        what = Ascii(buf);
    } else {
        // Strings may hold any character: cut at a whole character.
        std::size_t n = std::min(source.size(), kMaxNamed);
        // When the 40th unit is the first half of a surrogate pair, the cut moves back to 39
        // units, so that no half character is left before the dots.
        if (n < source.size() && n > 0 && IsHigh(source[n - 1])) --n;
        what = source.substr(0, n);
        if (n < source.size()) what += u"...";
    }
    what += why;
    m_error = NotUnderstood{std::move(what), 1, 1};
    m_errorAt = begin;
    m_errorEnd = end;
    m_grewTooLong = false;
    return false;
}

// Counts from the start of the text on each call, so the cost grows with the offset. An offset
// past the end gives the position just after the last character.
void MsgboxCallReader::LineAndColumn(std::size_t offset, std::size_t& line,
                                     std::size_t& column) const {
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
            // The second half of a surrogate pair adds no column, while a stray half counts as one
            // character.
            ++column;
        }
    }
}

}  // namespace callreader

namespace {

// A reading of MsgBox calls alone: never an input box's.
CallReadResult OnlyMsgbox(DialogCallResult read) {
    if (auto* error = std::get_if<NotUnderstood>(&read)) return std::move(*error);
    // std::get throws on any other alternative, so this must be given only results of a reader
    // that does not take input boxes.
    return std::move(std::get<CallReading>(read));
}

}  // namespace

CallReadResult ReadMsgboxCall(std::u16string_view text) {
    return OnlyMsgbox(callreader::MsgboxCallReader(text).Read());
}

PlacedCallResult ReadPlacedMsgboxCall(std::u16string_view text) {
    callreader::MsgboxCallReader reader(text);
    // Read has to finish before Place is asked for, since the scan and TakeCall fill in the place
    // as they go; hence the named reader.
    CallReadResult read = OnlyMsgbox(reader.Read());
    if (auto* error = std::get_if<NotUnderstood>(&read)) return std::move(*error);
    return PlacedCall{std::move(std::get<CallReading>(read)), reader.Place()};
}

DialogCallResult ReadDialogCall(std::u16string_view text) {
    // The second argument lets the scan stop at an InputBox as well, so either kind of reading can
    // come back.
    return callreader::MsgboxCallReader(text, true).Read();
}

PlacedDialogCallResult ReadPlacedDialogCall(std::u16string_view text) {
    callreader::MsgboxCallReader reader(text, true);
    DialogCallResult read = reader.Read();
    // The error and the input box are ruled out first, which leaves CallReading as the only
    // alternative for the std::get at the end.
    if (auto* error = std::get_if<NotUnderstood>(&read)) return std::move(*error);
    if (auto* input = std::get_if<InputCallReading>(&read))
        return PlacedDialogCall{std::move(*input), reader.Place()};
    return PlacedDialogCall{std::move(std::get<CallReading>(read)), reader.Place()};
}

std::u16string NotUnderstoodText(const NotUnderstood& error) {
    std::u16string out = u"Not understood at line ";
    out += callreader::DecimalText(error.line);
    out += u", column ";
    out += callreader::DecimalText(error.column);
    out += u": ";
    out += error.what;
    return out;
}

}  // namespace codegen
