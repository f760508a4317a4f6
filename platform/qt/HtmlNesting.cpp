#include "HtmlNesting.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <array>

namespace platform {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char(':');
}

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
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0 && at < size;
         at = html.indexOf(QLatin1Char('<'), at)) {
        ++at;
        if (at >= size) break;
        // Comments, declarations and processing instructions hold no elements.
        if (html.mid(at, 3) == QLatin1String("!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 3);
            if (end < 0) break;
            at = end + 3;
            continue;
        }
        const bool closing = html[at] == QLatin1Char('/');
        if (closing) ++at;
        qsizetype nameEnd = at;
        while (nameEnd < size && isNameChar(html[nameEnd])) ++nameEnd;
        if (nameEnd == at) continue;  // "<" as text, "<!DOCTYPE", "<?xml"
        const QString name = html.mid(at, nameEnd - at).toString().toLower();
        // The tag's end, past quoted attribute values.
        qsizetype end = nameEnd;
        QChar quote;
        for (; end < size; ++end) {
            const QChar c = html[end];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        if (end >= size) break;
        const bool selfClosed = html[end - 1] == QLatin1Char('/');
        at = end + 1;
        if (closing) {
            if (openCount.value(name) == 0) continue;  // a stray end tag
            while (open.last() != name) pop();
            pop();
            continue;
        }
        if (selfClosed || isVoid(name)) continue;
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
