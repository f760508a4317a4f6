#include "HtmlNesting.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <array>

namespace platform {

namespace {

// Elements that hold no others, whatever the markup says.
bool isVoid(QStringView name) {
    static constexpr std::array<const char*, 16> kVoid = {
        "area", "base",  "br",   "col",   "embed",  "hr",    "img",   "input",
        "link", "meta",  "param", "source", "track", "wbr",  "basefont", "frame"};
    return std::any_of(kVoid.begin(), kVoid.end(),
                       [name](const char* v) { return name == QLatin1String(v); });
}

// The elements whose end tag may be left out, and the ones of their kind that
// a new start tag closes when it is the innermost open element.
bool closesOpen(QStringView opening, QStringView open) {
    const auto is = [](QStringView n, const char* a, const char* b = nullptr) {
        return n == QLatin1String(a) || (b && n == QLatin1String(b));
    };
    if (is(opening, "td", "th")) return is(open, "td", "th");
    if (is(opening, "dt", "dd")) return is(open, "dt", "dd");
    return opening == open && (is(opening, "p", "li") || is(opening, "tr", "option"));
}

// The toolkit's parser, as far as it finds where a tag ends: blanks (but the
// paragraph separator), and words that are quoted ("..." to the next double
// quote, '...' to the next single quote that no backslash stands before) or
// plain (up to a blank, "<", "=", ">" or "/>").
qsizetype skipSpace(QStringView html, qsizetype at) {
    while (at < html.size() && html[at].isSpace() && html[at] != QChar::ParagraphSeparator) ++at;
    return at;
}

qsizetype parseWord(QStringView html, qsizetype at, QString* word) {
    const qsizetype size = html.size();
    if (at < size && (html[at] == QLatin1Char('"') || html[at] == QLatin1Char('\''))) {
        const QChar quote = html[at++];
        while (at < size) {
            const QChar c = html[at++];
            if (c == quote && (quote == QLatin1Char('"') || html[at - 2] != QLatin1Char('\\')))
                break;
            if (word) *word += c;
        }
        return at;
    }
    while (at < size) {
        const QChar c = html[at];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace() ||
            (c == QLatin1Char('/') && at + 1 < size && html[at + 1] == QLatin1Char('>')))
            break;
        if (word) *word += c;
        ++at;
    }
    return at;
}

// Past the attributes: name, and "=" and a value, until ">", "/" or a name
// the parser cannot read.
qsizetype skipAttributes(QStringView html, qsizetype at) {
    const qsizetype size = html.size();
    while (at < size) {
        at = skipSpace(html, at);
        if (at >= size || html[at] == QLatin1Char('>') || html[at] == QLatin1Char('/')) break;
        QString key;
        at = parseWord(html, at, &key);
        if (key.isEmpty()) break;
        at = skipSpace(html, at);
        if (at < size && html[at] == QLatin1Char('=')) {
            at = skipSpace(html, at + 1);
            at = parseWord(html, at, nullptr);
        }
    }
    return at;
}

}  // namespace

HtmlNesting MeasureNesting(QStringView html) {
    HtmlNesting result;
    QList<QString> open;           // the open elements, innermost last
    QHash<QString, int> openCount;  // how many of each name are open
    int tables = 0;
    const auto push = [&](const QString& name) {
        open.append(name);
        ++openCount[name];
        if (name == QLatin1String("table")) ++tables;
        result.depth = std::max(result.depth, static_cast<int>(open.size()));
        result.tables = std::max(result.tables, tables);
    };
    const auto pop = [&] {
        const QString name = open.takeLast();
        --openCount[name];
        if (name == QLatin1String("table")) --tables;
    };
    const qsizetype size = html.size();
    // Every "<" begins a tag, as the toolkit's parser reads it: the scan
    // follows that parser's reading of names and attributes, so that a quote
    // it takes for a letter (`<p title=it's>`) is one here too.
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0 && at < size;
         at = html.indexOf(QLatin1Char('<'), at)) {
        ++at;
        at = skipSpace(html, at);
        if (at >= size) break;
        if (html[at] == QLatin1Char('!')) {
            // Comments, declarations: no elements.
            ++at;
            if (html.mid(at, 2) == QLatin1String("--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), at + 2);
                at = end < 0 ? size : end + 3;
            } else {
                const qsizetype end = html.indexOf(QLatin1Char('>'), at);
                at = end < 0 ? size : end + 1;
            }
            continue;
        }
        const bool closing = html[at] == QLatin1Char('/');
        if (closing) ++at;
        QString name;
        at = parseWord(html, at, &name);
        name = name.toLower();
        if (closing) {
            name = name.trimmed();
        } else if (at < size && html[at].isSpace()) {
            at = skipAttributes(html, at);
        }
        // The tag ends at the next ">"; a "/" before it closes the element.
        bool selfClosed = false;
        while (at < size && html[at] != QLatin1Char('>')) {
            if (html[at] == QLatin1Char('/')) selfClosed = true;
            ++at;
        }
        ++at;
        if (closing) {
            if (openCount.value(name) == 0) continue;  // a stray end tag
            while (open.last() != name) pop();
            pop();
            continue;
        }
        if (name.isEmpty() || selfClosed || isVoid(name)) continue;
        // A new row ends the cells of the row before, and that row.
        if (name == QLatin1String("tr")) {
            while (!open.isEmpty() && closesOpen(QStringLiteral("td"), open.last())) pop();
        }
        if (!open.isEmpty() && closesOpen(name, open.last())) pop();
        push(name);
        if (result.depth > kMaxNesting || result.tables > kMaxTableNesting) break;
    }
    return result;
}

QString NestingProblem(QStringView html) {
    const HtmlNesting nesting = MeasureNesting(html);
    if (nesting.tables > kMaxTableNesting)
        return QStringLiteral("Its tables are nested more than %1 deep.").arg(kMaxTableNesting);
    if (nesting.depth > kMaxNesting)
        return QStringLiteral("Its elements are nested more than %1 deep.").arg(kMaxNesting);
    return {};
}

}  // namespace platform
