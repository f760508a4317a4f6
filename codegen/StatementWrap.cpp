#include "StatementWrap.h"

#include <deque>
#include <optional>
#include <vector>

#include "Windows1252.h"

namespace codegen {

namespace {

constexpr std::u16string_view kJoin = u" & ";
constexpr std::u16string_view kIndent = u"    ";
constexpr std::u16string_view kCrLf = u"\r\n";
constexpr std::size_t kLines = kMaxContinuations + 1;
// A statement that will not fit where a line stands starts on a new line when
// less than this is left of it, rather than leaving a stub of a literal behind.
constexpr std::size_t kMinRoom = 16;
// The most of a text one assignment takes while it builds the text up: lines
// of at least about 990 bytes of text each leave it well inside kLines.
constexpr std::size_t kPieceBytes = 20000;

constexpr std::size_t CharBytes(char16_t c) { return InWindows1252(c) ? 1 : 2; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// A piece of a statement that the lines are made of.
struct Atom {
    std::u16string_view text;  // for a literal, what stands between its quotes
    bool literal = false;
    bool breakAfter = false;
    std::size_t bytes = 0;  // bytes of `text` (a literal's quotes not counted)
};

Atom CodeAtom(std::u16string_view text, bool breakAfter) {
    return {text, false, breakAfter, AnsiBytes(text)};
}

// The length of the part of a literal's inside, from `from`, that takes at most
// `room` bytes, ending neither inside a doubled quote nor inside a surrogate
// pair; `bytes` gets its size.
std::size_t FitLiteral(std::u16string_view body, std::size_t from, std::size_t room,
                       std::size_t& bytes, bool singleBytes = false) {
    if (singleBytes) {
        // One byte a character: the cut goes where the room ends, moved back by one
        // when it would fall between the two quotes of a doubled quote. Quotes
        // stand in pairs, so a run of them splits well after an even number.
        std::size_t end = from + std::min(room, body.size() - from);
        std::size_t run = 0;
        while (end - run > from && body[end - run - 1] == u'"') ++run;
        if (end < body.size() && body[end] == u'"' && run % 2 == 1) --end;
        bytes = end - from;
        return end - from;
    }
    std::size_t i = from;
    bytes = 0;
    while (i < body.size()) {
        std::size_t units = 1;
        if ((body[i] == u'"' && i + 1 < body.size() && body[i + 1] == u'"') ||
            (IsHighSurrogate(body[i]) && i + 1 < body.size() && IsLowSurrogate(body[i + 1]))) {
            units = 2;
        }
        std::size_t size = 0;
        for (std::size_t k = 0; k < units; ++k) size += CharBytes(body[i + k]);
        if (bytes + size > room) break;
        bytes += size;
        i += units;
    }
    return i - from;
}

// A string expression's items and joins as atoms: each literal one atom, each
// other item (chr(13), ChrW(...)) one, each " & " one a line may end after.
void AppendTextAtoms(std::u16string_view expr, std::vector<Atom>& atoms) {
    std::size_t i = 0;
    const std::size_t n = expr.size();
    while (i < n) {
        if (expr[i] == u'"') {
            // The literal's end and its size in one pass.
            std::size_t j = i + 1;
            std::size_t wide = 0;
            while (j < n) {
                std::size_t quote = expr.find(u'"', j);
                if (quote == std::u16string_view::npos) quote = n;
                wide += AnsiBytes(expr.substr(j, quote - j)) - (quote - j);
                j = quote;
                if (j + 1 < n && expr[j + 1] == u'"') {
                    j += 2;
                } else {
                    break;
                }
            }
            if (j >= n) {  // not closed: kept whole
                atoms.push_back(CodeAtom(expr.substr(i), false));
                return;
            }
            const std::u16string_view body = expr.substr(i + 1, j - i - 1);
            atoms.push_back({body, true, false, body.size() + wide});
            i = j + 1;
        } else {
            std::size_t j = expr.find(kJoin, i);
            if (j == std::u16string_view::npos) j = n;
            atoms.push_back(CodeAtom(expr.substr(i, j - i), false));
            i = j;
        }
        if (expr.substr(i, kJoin.size()) == kJoin) {
            atoms.push_back(CodeAtom(kJoin, true));
            i += kJoin.size();
        }
    }
}

// Lays atoms out on at most kLines physical lines within kMaxLineBytes each;
// empty when they need more.
class Layout {
public:
    explicit Layout(const std::vector<Atom>& atoms) : m_atoms(atoms) {}

    std::optional<std::u16string> run() {
        std::size_t a = 0;
        while (a < m_atoms.size() && !m_failed) {
            std::size_t e = a;
            while (e + 1 < m_atoms.size() && !m_atoms[e].breakAfter) ++e;
            placeSegment(a, e);
            a = e + 1;
        }
        if (m_failed || m_bytes > kMaxLineBytes) return std::nullopt;
        m_out += m_line;
        return std::move(m_out);
    }

private:
    static std::size_t Size(const Atom& atom) { return atom.bytes + (atom.literal ? 2 : 0); }
    bool fresh() const { return m_line.size() == (m_lines == 0 ? 0 : kIndent.size()); }

    void breakLine() {
        if (!m_line.empty() && m_line.back() == u' ') m_line.pop_back();
        m_out += m_line;
        m_out += u" _";
        m_out += kCrLf;
        if (++m_lines >= kLines) m_failed = true;
        m_line = kIndent;
        m_bytes = kIndent.size();
    }

    void put(const Atom& atom) {
        if (atom.literal) m_line += u'"';
        m_line += atom.text;
        if (atom.literal) m_line += u'"';
        m_bytes += Size(atom);
        if (m_bytes > kMaxLineBytes) m_failed = true;
    }

    // Atoms a..e, between which no line may end: on the line if they fit, else on
    // a new line, else with their literals split over as many lines as it takes.
    void placeSegment(std::size_t a, std::size_t e) {
        const bool last = e + 1 == m_atoms.size();
        const std::size_t reserve = last ? 0 : 2;
        std::size_t size = 0;
        for (std::size_t k = a; k <= e; ++k) size += Size(m_atoms[k]);
        if (m_bytes + size + reserve <= kMaxLineBytes) {
            for (std::size_t k = a; k <= e; ++k) put(m_atoms[k]);
            return;
        }
        if (!fresh() && (kIndent.size() + size + reserve <= kMaxLineBytes ||
                         m_bytes + kMinRoom > kMaxLineBytes)) {
            breakLine();
            if (m_failed) return;
        }
        if (m_bytes + size + reserve <= kMaxLineBytes) {
            for (std::size_t k = a; k <= e; ++k) put(m_atoms[k]);
            return;
        }
        for (std::size_t k = a; k <= e && !m_failed; ++k) {
            if (!m_atoms[k].literal) {
                put(m_atoms[k]);
                continue;
            }
            // What must still stand on the literal's last line: the code after it up
            // to the next literal (which can start with a character or two), or to
            // the segment's end and its continuation.
            std::size_t tail = 0;
            std::size_t j = k + 1;
            for (; j <= e && !m_atoms[j].literal; ++j) tail += Size(m_atoms[j]);
            tail += j <= e ? 8 : reserve;
            placeLiteral(m_atoms[k], tail);
        }
    }

    void placeLiteral(const Atom& atom, std::size_t tail) {
        const std::u16string_view body = atom.text;
        std::size_t from = 0;
        std::size_t rest = atom.bytes;
        while (!m_failed) {
            if (m_bytes + rest + 2 + tail <= kMaxLineBytes || (from == body.size() && fresh())) {
                put({body.substr(from), true, false, rest});
                return;
            }
            // A part of it, closed and joined to the rest: `"part" & _`.
            const std::size_t room = m_bytes + 6 < kMaxLineBytes ? kMaxLineBytes - m_bytes - 6 : 0;
            const bool single = atom.bytes == body.size();
            std::size_t bytes = 0;
            std::size_t length = FitLiteral(body, from, room, bytes, single);
            if (length == body.size() - from && bytes > 0) {
                // All of it fits, but not with what must follow it: the last part
                // goes to the next line with that.
                length = FitLiteral(body, from, bytes - 1, bytes, single);
            }
            if (length == 0) {
                if (fresh()) {
                    m_failed = true;
                    return;
                }
                breakLine();
                continue;
            }
            m_line += u'"';
            m_line += body.substr(from, length);
            m_line += u"\" &";
            m_bytes += bytes + 4;
            from += length;
            rest -= bytes;
            breakLine();
        }
    }

    const std::vector<Atom>& m_atoms;
    std::u16string m_out;
    std::u16string m_line;
    std::size_t m_bytes = 0;
    std::size_t m_lines = 0;  // lines finished
    bool m_failed = false;
};

// Where BuildUp stands in a text's atoms: the next atom, and how much of it (a
// literal) earlier pieces took.
struct Position {
    std::size_t atom = 0;
    std::size_t from = 0;
};

// The atoms of the text from `at` that one assignment takes, at most about
// `budget` bytes, after `prefix`; `at` moves past them. A piece never starts or
// ends with a join.
std::vector<Atom> NextPiece(const std::vector<Atom>& text, Position& at, std::u16string_view prefix,
                            std::size_t budget) {
    std::vector<Atom> atoms{CodeAtom(prefix, false)};
    while (at.atom < text.size()) {
        const Atom& atom = text[at.atom];
        if (!atom.literal) {
            if (atom.text == kJoin && atoms.size() == 1) {
                ++at.atom;
                continue;
            }
            if (atom.bytes > budget && atoms.size() > 1) break;
            atoms.push_back(atom);
            budget -= std::min(budget, atom.bytes);
            ++at.atom;
            continue;
        }
        std::size_t bytes = 0;
        std::size_t take = FitLiteral(atom.text, at.from, budget > 2 ? budget - 2 : 0, bytes,
                                      atom.bytes == atom.text.size());
        if (take == 0 && atoms.size() > 1) break;
        if (take == 0) {
            take = std::min<std::size_t>(atom.text.size() - at.from, 1);
            bytes = AnsiBytes(atom.text.substr(at.from, take));
        }
        const std::u16string_view part = atom.text.substr(at.from, take);
        atoms.push_back({part, true, false, bytes});
        budget -= std::min(budget, atoms.back().bytes + 2);
        at.from += take;
        if (at.from < atom.text.size()) break;
        at.from = 0;
        ++at.atom;
    }
    if (!atoms.back().literal && atoms.back().text == kJoin) {
        atoms.pop_back();
        --at.atom;
    }
    return atoms;
}

// Appends `name = expr` and then `name = name & expr...` statements that build
// the text up piece by piece, each within both limits; each line ends with CR LF.
void BuildUp(std::u16string& out, std::u16string_view name, std::u16string_view expr) {
    std::vector<Atom> text;
    AppendTextAtoms(expr, text);
    const std::u16string first = std::u16string(name) + u" = ";
    const std::u16string more = first + std::u16string(name) + std::u16string(kJoin);

    out.reserve(out.size() + expr.size() + expr.size() / 16 + 64);
    Position at;
    bool started = false;
    while (at.atom < text.size()) {
        const std::u16string_view prefix = started ? more : first;
        // A piece that needs more lines than a statement has (a text dense in
        // short items breaks its lines early) is taken again, smaller.
        std::optional<std::u16string> lines;
        std::vector<Atom> atoms;
        Position next = at;
        for (std::size_t budget = kPieceBytes; !lines; budget /= 2) {
            next = at;
            atoms = NextPiece(text, next, prefix, budget);
            lines = Layout(atoms).run();
            if (budget < 64) break;
        }
        if (atoms.size() == 1) break;
        if (lines) {
            out += *lines;
        } else {
            // Only an item longer than a line gets here; kept whole rather than lost.
            for (const Atom& atom : atoms) {
                if (atom.literal) out += u'"';
                out += atom.text;
                if (atom.literal) out += u'"';
            }
        }
        out += kCrLf;
        at = next;
        started = true;
    }
    if (!started) {
        out += first;
        out += u"\"\"";
        out += kCrLf;
    }
}

}  // namespace

std::size_t AnsiBytes(std::u16string_view text) {
    // Most texts are ASCII: one quick pass (which the compiler vectorises) says
    // whether any character needs looking up.
    char16_t high = 0;
    for (char16_t c : text) high |= c;
    std::size_t bytes = text.size();
    if (high < 0x80) return bytes;
    for (char16_t c : text) {
        if (c >= 0x80 && !InWindows1252(c)) ++bytes;
    }
    return bytes;
}

std::u16string JoinStatement(std::span<const StatementItem> items) {
    std::size_t size = 0;
    for (const StatementItem& item : items) size += item.text.size();
    std::u16string out;
    out.reserve(size);
    for (const StatementItem& item : items) out += item.text;
    return out;
}

std::u16string WriteStatement(std::span<const StatementItem> items) {
    // Each UTF-16 unit takes one or two bytes: a short statement needs no count.
    std::size_t units = 0;
    for (const StatementItem& item : items) units += item.text.size();
    if (units * 2 <= kMaxLineBytes) return JoinStatement(items);
    if (units <= kMaxLineBytes) {
        std::size_t bytes = 0;
        for (const StatementItem& item : items) bytes += AnsiBytes(item.text);
        if (bytes <= kMaxLineBytes) return JoinStatement(items);
    }

    // A text longer than all the lines of a statement can hold is built up in
    // its variable whatever else the statement has.
    std::vector<bool> hoisted(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StatementItem& item = items[i];
        hoisted[i] = item.kind == StatementItem::Kind::Text && !item.variable.empty() &&
                     item.text.size() > kLines * kMaxLineBytes;
    }
    for (;;) {
        std::vector<Atom> atoms;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const StatementItem& item = items[i];
            if (item.kind == StatementItem::Kind::Code) {
                atoms.push_back(CodeAtom(item.text, item.breakAfter));
            } else if (hoisted[i]) {
                atoms.push_back(CodeAtom(item.variable, false));
            } else {
                AppendTextAtoms(item.text, atoms);
            }
        }
        if (std::optional<std::u16string> lines = Layout(atoms).run()) {
            std::u16string out;
            std::u16string names;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!hoisted[i]) continue;
                if (!names.empty()) names += u", ";
                names += items[i].variable;
            }
            if (!names.empty()) out += u"Dim " + names + std::u16string(kCrLf);
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (hoisted[i]) BuildUp(out, items[i].variable, items[i].text);
            }
            out += *lines;
            return out;
        }
        // The longest text not yet built up in its variable goes next.
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const StatementItem& item = items[i];
            if (item.kind != StatementItem::Kind::Text || hoisted[i] || item.variable.empty()) {
                continue;
            }
            if (!longest || item.text.size() > items[*longest].text.size()) longest = i;
        }
        if (!longest) return JoinStatement(items);
        hoisted[*longest] = true;
    }
}

}  // namespace codegen
