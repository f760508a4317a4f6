#include "CallSplice.h"

#include "CopiedCode.h"
#include "Declaration.h"
#include "InputboxCode.h"
#include "StatementWrap.h"

namespace codegen {

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr std::size_t npos = std::u16string_view::npos;

// Two marks around the call while it is written with the code beside it, so
// that the call's own text can be told from that code afterwards. A carriage
// return never stands inside a line of source, nor inside a call's items (a
// text's line breaks are written as chr(13)), so neither mark can occur anywhere
// else. Each counts for two bytes of the line: the limits err on the safe side.
constexpr std::u16string_view kCallStarts = u"\r\x01";
constexpr std::u16string_view kCallEnds = u"\r\x02";

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

std::size_t LineStart(std::u16string_view text, std::size_t pos) {
    while (pos > 0 && !IsBreak(text[pos - 1])) --pos;
    return pos;
}

// Where the line holding `pos` ends: its line break, or the end of the text.
std::size_t LineEnd(std::u16string_view text, std::size_t pos) {
    while (pos < text.size() && !IsBreak(text[pos])) ++pos;
    return pos;
}

std::u16string_view BreakAt(std::u16string_view text, std::size_t pos) {
    if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
        return text.substr(pos, 2);
    return text.substr(pos, 1);
}

// The line break the text uses around `pos`: the one that ends its line, else
// the last one before it, else `fallback`.
std::u16string_view LineBreakNear(std::u16string_view text, std::size_t pos,
                                  std::u16string_view fallback) {
    const std::size_t end = LineEnd(text, pos);
    if (end < text.size()) return BreakAt(text, end);
    std::size_t before = LineStart(text, pos);
    if (before == 0) return fallback;
    --before;
    if (text[before] == u'\n' && before > 0 && text[before - 1] == u'\r') --before;
    return BreakAt(text, before);
}

std::u16string_view Indentation(std::u16string_view text, std::size_t lineStart) {
    std::size_t i = lineStart;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(lineStart, i - lineStart);
}

// Code written with CR LF as the text has it: each line break `lineBreak`, and
// each line that holds anything after the first (the first too with
// `indentFirst`) indented by `indent`.
std::u16string InText(std::u16string_view code, std::u16string_view lineBreak,
                      std::u16string_view indent, bool indentFirst) {
    std::u16string out;
    out.reserve(code.size() + code.size() / 16);
    bool lineStart = indentFirst;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.substr(i, 2) == kCrLf) {
            out += lineBreak;
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart) out += indent;
        lineStart = false;
        out += code[i];
    }
    return out;
}

// Whether every line of `code` but its first fits the editors' line with
// `indentBytes` more in front of it.
bool FitsIndented(std::u16string_view code, std::size_t indentBytes) {
    std::size_t start = code.find(kCrLf);
    while (start != npos) {
        start += kCrLf.size();
        const std::size_t end = std::min(code.find(kCrLf, start), code.size());
        if (end > start && AnsiBytes(code.substr(start, end - start)) + indentBytes > kMaxLineBytes)
            return false;
        if (end == code.size()) break;
        start = end;
    }
    return true;
}

std::size_t StatementBegin(const CallPlace& place) {
    if (place.assignedFrom != npos) return place.assignedFrom;
    return place.statement ? place.begin : npos;
}

// The call written in its place: what goes before its line (texts built up in
// variables, lines ended by CR LF) and the call itself, with `before` and
// `after` beside it on its lines counted against the limits.
struct WrittenCall {
    std::u16string setUp;
    std::u16string call;
};

std::optional<WrittenCall> WriteInPlace(const std::vector<StatementItem>& call,
                                        TargetLanguage language, std::u16string_view before,
                                        std::u16string_view after) {
    std::vector<StatementItem> items;
    items.reserve(call.size() + 2);
    items.push_back({StatementItem::Kind::Code, std::u16string(before) + std::u16string(kCallStarts),
                     false, {}});
    items.insert(items.end(), call.begin(), call.end());
    items.push_back(
        {StatementItem::Kind::Code, std::u16string(kCallEnds) + std::u16string(after), false, {}});
    const std::u16string written = WriteStatementIn(language, items);
    const std::size_t starts = written.find(kCallStarts);
    const std::size_t ends = written.find(kCallEnds);
    if (starts == npos || ends == npos || ends < starts || starts < before.size()) return std::nullopt;
    const std::size_t lineBegins = starts - before.size();
    if (std::u16string_view(written).substr(lineBegins, before.size()) != before ||
        std::u16string_view(written).substr(ends + kCallEnds.size()) != after)
        return std::nullopt;
    WrittenCall out;
    out.setUp = written.substr(0, lineBegins);
    out.call = written.substr(starts + kCallStarts.size(), ends - starts - kCallStarts.size());
    return out;
}

// Whether the line that begins at `lineStart` continues the one before it
// (which ends with a blank and an underscore).
bool ContinuedFromAbove(std::u16string_view text, std::size_t lineStart) {
    if (lineStart == 0) return false;
    std::size_t i = lineStart - 1;
    if (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r') --i;
    while (i > 0 && IsBlank(text[i - 1])) --i;
    return i > 0 && text[i - 1] == u'_' && (i == 1 || IsBlank(text[i - 2]) || IsBreak(text[i - 2]));
}

// The first line of the statement whose line begins at `lineStart`: the
// lines that continue one another, up to the first of them.
std::size_t StatementLineStart(std::u16string_view text, std::size_t lineStart) {
    while (ContinuedFromAbove(text, lineStart)) {
        std::size_t previous = lineStart - 1;
        if (text[previous] == u'\n' && previous > 0 && text[previous - 1] == u'\r') --previous;
        lineStart = LineStart(text, previous);
    }
    return lineStart;
}

}  // namespace

bool SkeletonHasPlace(std::u16string_view text, const CallPlace& place) {
    const std::size_t begin = StatementBegin(place);
    if (begin == npos || place.end > text.size()) return false;
    const std::size_t lineStart = LineStart(text, begin);
    for (std::size_t i = lineStart; i < begin; ++i) {
        if (!IsBlank(text[i])) return false;
    }
    // A line that the line before continues is not the statement's first.
    if (ContinuedFromAbove(text, lineStart)) return false;
    std::size_t i = place.end;
    const std::size_t end = LineEnd(text, i);
    while (i < end && IsBlank(text[i])) ++i;
    return i == end || text[i] == u'\'';
}

namespace {

// The call's code on a line of its own after a text that holds no call,
// indented as the text's last line that holds anything.
std::vector<TextEdit> AppendCall(std::u16string_view text, std::u16string_view code,
                                 std::u16string_view defaultLineEnd) {
    // The last break whole: a CR LF at the end is looked at from its CR.
    std::size_t last = text.empty() ? 0 : text.size() - 1;
    if (last > 0 && text[last] == u'\n' && text[last - 1] == u'\r') --last;
    const std::u16string_view lineBreak = LineBreakNear(text, last, defaultLineEnd);
    std::u16string_view indent;
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t start = LineStart(text, end);
        const std::u16string_view line = text.substr(start, end - start);
        if (line.find_first_not_of(u" \t") != npos) {
            indent = Indentation(text, start);
            break;
        }
        end = start;
        while (end > 0 && IsBreak(text[end - 1])) --end;
        if (start == 0) break;
    }
    std::u16string added;
    const bool endsWithBreak = !text.empty() && IsBreak(text.back());
    if (!text.empty() && !endsWithBreak) added += lineBreak;
    added += InText(code, lineBreak, indent, true);
    if (text.empty() || endsWithBreak) added += lineBreak;
    return {{text.size(), text.size(), std::move(added)}};
}

// Where the call stands in the text, and how its lines are written there.
struct CallLines {
    std::u16string_view lineBreak;
    std::size_t lineStart;
    std::u16string_view indent;
    std::size_t lineEnd;
};

std::optional<CallLines> LinesOf(std::u16string_view text, const CallPlace& place,
                                 std::u16string_view defaultLineEnd) {
    if (place.end > text.size() || place.begin > place.end) return std::nullopt;
    CallLines lines;
    lines.lineBreak = LineBreakNear(text, place.end, defaultLineEnd);
    lines.lineStart = LineStart(text, place.nameBegin);
    lines.indent = Indentation(text, lines.lineStart);
    lines.lineEnd = LineEnd(text, place.end);
    return lines;
}

// The call's statement replaced by a skeleton: `first` (its first statement)
// where the call's statement stood, `rest` (its lines after, beginning with a
// line break) after what followed the call on its line.
std::optional<std::vector<TextEdit>> SkeletonInPlace(std::u16string_view text,
                                                     const CallPlace& place,
                                                     const CallLines& lines,
                                                     std::u16string_view first,
                                                     std::u16string_view rest,
                                                     TargetLanguage language) {
    if (!SkeletonHasPlace(text, place)) return std::nullopt;
    // Indented as the call's line, unless a line would no longer fit the
    // editors' limit (a long call continued over lines that fill it).
    const std::u16string whole = std::u16string(first) + std::u16string(rest);
    const std::u16string_view linesIndent =
        language == TargetLanguage::LibreOfficeBasic || FitsIndented(whole, AnsiBytes(lines.indent))
            ? lines.indent
            : std::u16string_view();
    std::vector<TextEdit> edits;
    edits.push_back({StatementBegin(place), place.end,
                     InText(first, lines.lineBreak, linesIndent, false)});
    if (!rest.empty()) {
        edits.push_back(
            {lines.lineEnd, lines.lineEnd, InText(rest, lines.lineBreak, linesIndent, false)});
    }
    return edits;
}

// The call (from its name on) replaced by `items`, written with the code
// around it on its lines; texts built up in variables go before its statement.
std::optional<std::vector<TextEdit>> CallInPlace(std::u16string_view text, const CallPlace& place,
                                                 const CallLines& lines,
                                                 const std::vector<StatementItem>& items,
                                                 TargetLanguage language) {
    const std::size_t callBegins = place.nameBegin;
    // The code before the call on its line (its indentation too), and after it
    // on its last line, count against the limits with it.
    const std::u16string_view after = text.substr(place.end, lines.lineEnd - place.end);
    const std::u16string_view lineHead = text.substr(lines.lineStart, callBegins - lines.lineStart);
    std::optional<WrittenCall> written = WriteInPlace(items, language, lineHead, after);
    if (!written) written = WriteInPlace(items, language, {}, {});
    if (!written) return std::nullopt;
    std::vector<TextEdit> edits;
    // Lines of its own (continuations, texts built up) as Copy Code writes them:
    // they fill the editors' line, and would not fit it indented.
    // They go before the whole statement: never between the lines of one that
    // an earlier line continues (`x = Foo(1, _` / `MsgBox(...))`).
    if (!written->setUp.empty()) {
        const std::size_t statementStart = StatementLineStart(text, lines.lineStart);
        edits.push_back(
            {statementStart, statementStart, InText(written->setUp, lines.lineBreak, {}, true)});
    }
    // From the name on: a qualifier (VBA.MsgBox) stays, as it says which
    // MsgBox the code calls.
    edits.push_back({callBegins, place.end, InText(written->call, lines.lineBreak, {}, false)});
    return edits;
}

}  // namespace

std::optional<std::vector<TextEdit>> CallSplice(std::u16string_view text,
                                                const std::optional<CallPlace>& place,
                                                const MsgboxSetting& setting,
                                                TargetLanguage language,
                                                std::optional<AnswerForm> answer,
                                                std::u16string_view defaultLineEnd) {
    std::vector<LibreOfficeOmission> omitted;
    const MsgboxSetting kept = SettingForLanguage(setting, language, omitted);

    if (!place) {
        if (answer) return std::nullopt;
        const std::optional<std::u16string> code = MsgboxDeclaration(kept, language);
        if (!code) return std::nullopt;
        return AppendCall(text, *code, defaultLineEnd);
    }
    const std::optional<CallLines> lines = LinesOf(text, *place, defaultLineEnd);
    if (!lines) return std::nullopt;

    if (answer) {
        if (!SkeletonHasPlace(text, *place)) return std::nullopt;
        const std::optional<std::u16string> skeleton = AnswerSkeleton(kept, *answer, language);
        if (!skeleton) return std::nullopt;
        // The first statement ends where the skeleton's first empty line begins.
        const std::size_t firstEnds = std::min(skeleton->find(u"\r\n\r\n"), skeleton->size());
        return SkeletonInPlace(text, *place, *lines,
                               std::u16string_view(*skeleton).substr(0, firstEnds),
                               std::u16string_view(*skeleton).substr(firstEnds), language);
    }

    const std::optional<std::vector<StatementItem>> items = DeclarationItems(
        kept, language, place->statement ? CallForm::Statement : CallForm::Function);
    if (!items) return std::nullopt;
    return CallInPlace(text, *place, *lines, *items, language);
}

std::optional<std::vector<TextEdit>> InputboxSplice(std::u16string_view text,
                                                    const std::optional<CallPlace>& place,
                                                    bool assigned, const InputboxSetting& setting,
                                                    TargetLanguage language,
                                                    std::optional<InputAnswerDialect> answer,
                                                    std::u16string_view defaultLineEnd) {
    if (answer) language = LanguageOf(*answer);
    const std::optional<CopiedCode> code = InputboxCodeToCopy(setting, language);
    if (!code) return std::nullopt;
    if (!place) {
        if (answer) return std::nullopt;
        return AppendCall(text, code->text, defaultLineEnd);
    }
    const std::optional<CallLines> lines = LinesOf(text, *place, defaultLineEnd);
    if (!lines) return std::nullopt;
    if (answer) {
        return SkeletonInPlace(text, *place, *lines, code->text,
                               InputboxAnswerTest(setting.InputVariable, *answer), language);
    }

    // The variable the answer goes to is the window's: a plain name before
    // the call is renamed, any other target (`Me.txtName.Text = `) stays.
    const bool renamed = assigned && place->assignedFrom != npos;
    const std::optional<std::vector<StatementItem>> items = InputboxItems(
        setting, language,
        place->statement && !renamed ? InputCallForm::Statement : InputCallForm::Function);
    if (!items) return std::nullopt;
    std::optional<std::vector<TextEdit>> edits = CallInPlace(text, *place, *lines, *items, language);
    if (!edits || !renamed) return edits;
    std::size_t nameEnd = place->assignedFrom;
    while (nameEnd < text.size() && (IsAsciiLetterOrDigit(text[nameEnd]) || text[nameEnd] == u'_'))
        ++nameEnd;
    // Before the call's own edits, and after texts built up before the statement.
    auto at = edits->begin();
    while (at != edits->end() && at->end <= place->assignedFrom) ++at;
    edits->insert(at, {place->assignedFrom, nameEnd, setting.InputVariable});
    return edits;
}

std::u16string ApplyEdits(std::u16string_view text, const std::vector<TextEdit>& edits) {
    std::u16string out;
    std::size_t at = 0;
    for (const TextEdit& edit : edits) {
        out += text.substr(at, edit.begin - at);
        out += edit.text;
        at = edit.end;
    }
    out += text.substr(at);
    return out;
}

}  // namespace codegen
