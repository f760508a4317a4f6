#include "HelpIndex.h"

#include <QTextDocumentFragment>
#include <QUrl>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace platform {

namespace {

// A page holds at least this much of the file, or this many anchors, before
// the next page begins: some 200 topics of a plain help file, which Qt lays
// out in about 15 ms.
constexpr qsizetype kPageChars = 64 * 1024;
constexpr int kPageAnchors = 256;

enum class Block { None, Text, Container };

// What a tag (its name in lower case) does to the blocks of text, as the
// layout breaks lines: begins or ends one, or holds other blocks, in which a
// page may not begin.
Block blockOf(QStringView name) {
    const auto in = [name](std::initializer_list<std::u16string_view> names) {
        for (const std::u16string_view candidate : names)
            if (name == QStringView(candidate.data(), static_cast<qsizetype>(candidate.size())))
                return true;
        return false;
    };
    if (name.isEmpty()) return Block::None;
    switch (name[0].unicode()) {
        case u'a':
            return in({u"address"}) ? Block::Text : Block::None;
        case u'b':
            if (in({u"blockquote"})) return Block::Container;
            return in({u"body"}) ? Block::Text : Block::None;
        case u'c':
            if (in({u"center"})) return Block::Container;
            return in({u"caption"}) ? Block::Text : Block::None;
        case u'd':
            if (in({u"div", u"dl"})) return Block::Container;
            return in({u"dt", u"dd"}) ? Block::Text : Block::None;
        case u'h':
            return name.size() == 2 && ((name[1] >= u'1' && name[1] <= u'6') || name[1] == u'r')
                       ? Block::Text
                   : in({u"html"}) ? Block::Text
                                   : Block::None;
        case u'l':
            return in({u"li"}) ? Block::Text : Block::None;
        case u'o':
            return in({u"ol"}) ? Block::Container : Block::None;
        case u'p':
            return in({u"p", u"pre"}) ? Block::Text : Block::None;
        case u't':
            if (in({u"table"})) return Block::Container;
            return in({u"tr", u"td", u"th", u"thead", u"tbody", u"tfoot"}) ? Block::Text
                                                                           : Block::None;
        case u'u':
            return in({u"ul"}) ? Block::Container : Block::None;
        default:
            return Block::None;
    }
}

bool isContextAnchor(QStringView name) {
    static constexpr QStringView prefix = u"context-";
    if (name.size() <= prefix.size() || !name.startsWith(prefix)) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

constexpr bool isAsciiSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The character an entity names, for the entities help pages use in
// headings; 0 for one this table does not know.
char16_t entity(QStringView name) {
    static constexpr std::array<std::pair<std::u16string_view, char16_t>, 6> named = {{
        {u"amp", u'&'},
        {u"lt", u'<'},
        {u"gt", u'>'},
        {u"quot", u'"'},
        {u"apos", u'\''},
        {u"nbsp", u'\u00a0'},
    }};
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        return ok && code > 0 && code < 0xd800 ? static_cast<char16_t>(code) : 0;
    }
    for (const auto& [text, character] : named)
        if (name == QStringView(text.data(), static_cast<qsizetype>(text.size()))) return character;
    return 0;
}

// The text of the markup `html` as a line of the page shows it: tags left
// out, entities read, each run of blanks one blank, none at either end.
QString plainText(QStringView html) {
    QString text(html.size(), Qt::Uninitialized);
    QChar* const begin = text.data();
    QChar* out = begin;
    bool blank = false;
    const auto put = [&](QChar c) {
        if (isAsciiSpace(c)) {
            blank = true;
            return;
        }
        if (blank && out != begin) *out++ = u' ';
        blank = false;
        *out++ = c;
    };
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', i);
            if (end < 0) break;
            if (html.mid(i + 1, 2).compare(u"br", Qt::CaseInsensitive) == 0) put(u' ');
            i = end;
        } else if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i);
            const char16_t named =
                end > i && end - i <= 10 ? entity(html.mid(i + 1, end - i - 1)) : 0;
            if (named == 0) {
                // An entity this table does not know: Qt reads the markup.
                if (end > i && end - i <= 10)
                    return QTextDocumentFragment::fromHtml(html.toString()).toPlainText().trimmed();
                put(c);
                continue;
            }
            put(QChar(named));
            i = end;
        } else {
            put(c);
        }
    }
    text.truncate(out - begin);
    return text.trimmed();
}

// The name of a tag (`tag`, as the file spells it) in lower case, in `lower`;
// a longer name is none this reads, and comes back empty.
QStringView lowerTagName(QStringView tag, std::array<char16_t, 12>& lower) {
    const qsizetype length = tag.size();
    if (length >= static_cast<qsizetype>(lower.size())) return QStringView(lower.data(), 0);
    for (qsizetype k = 0; k < length; ++k) {
        const char16_t c = tag[k].unicode();
        lower[static_cast<std::size_t>(k)] = c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    }
    return QStringView(lower.data(), length);
}

// Reads the attributes of a tag named `name` from `i` up to its ">" (left on
// it), and adds to `names` the anchors a start tag names.
void readAnchorNames(QStringView s, qsizetype& i, QStringView name, bool closing,
                     QVarLengthArray<QStringView, 2>& names) {
    const qsizetype n = s.size();
    while (i < n && s[i] != u'>') {
        if (isAsciiSpace(s[i]) || s[i] == u'/') {
            ++i;
            continue;
        }
        const qsizetype keyStart = i;
        while (i < n && !isAsciiSpace(s[i]) && s[i] != u'=' && s[i] != u'>' && s[i] != u'/') ++i;
        const QStringView key = s.mid(keyStart, i - keyStart);
        if (keyStart == i) ++i;  // a stray "=": step over it
        while (i < n && isAsciiSpace(s[i])) ++i;
        QStringView value;
        if (i < n && s[i] == u'=') {
            ++i;
            while (i < n && isAsciiSpace(s[i])) ++i;
            if (i < n && (s[i] == u'"' || s[i] == u'\'')) {
                const qsizetype end = s.indexOf(s[i], i + 1);
                const qsizetype stop = end < 0 ? n : end;
                value = s.mid(i + 1, stop - i - 1);
                i = end < 0 ? n : end + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !isAsciiSpace(s[i]) && s[i] != u'>') ++i;
                value = s.mid(valueStart, i - valueStart);
            }
        }
        const bool anchorKey = key.compare(u"id", Qt::CaseInsensitive) == 0 ||
                               (name == u"a" && key.compare(u"name", Qt::CaseInsensitive) == 0);
        if (!closing && anchorKey && !value.isEmpty()) names.push_back(value);
    }
}

// Where the text of a script or style element that begins at `from` ends:
// at its end tag, or the file's end. Its text is no text of the page, and may
// hold "<".
qsizetype rawTextEnd(QStringView s, qsizetype from, QStringView name) {
    qsizetype end = from;
    while ((end = s.indexOf(u"</", end)) >= 0 &&
           s.mid(end + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        end += 2;
    return end < 0 ? s.size() : end;
}

}  // namespace

// What the scan of the file keeps as it goes.
struct HelpIndex::Scan {
    struct Anchor {
        QString name;
        qsizetype at;
    };
    std::vector<Anchor> anchors;
    std::vector<qsizetype> boundaries;                         // where a block begins or ends
    std::vector<std::pair<qsizetype, qsizetype>> titleStarts;  // per topic: text start, anchor
    qsizetype headEnd = -1;
    qsizetype bodyStart = -1;
    qsizetype blockText = 0;  // where the text of the current block begins
    // The blocks that hold other blocks, open where the scan is; a page that
    // begins inside them opens them again, so its blocks look as they do in
    // the file.
    struct Container {
        QString name;
        qsizetype at;
        qsizetype length;
    };
    std::vector<Container> containers;
    // Where a page may begin: at the last block boundary, inside the first
    // `cutDepth` of those containers.
    qsizetype cut = 0;
    std::size_t cutDepth = 0;
    qsizetype boundaryEnd = 0;  // where the last block tag ends
    int anchorsOnPage = 0;

    // A tag that begins or ends a block, from `open` to `tagEnd`.
    void atBlockTag(QStringView s, qsizetype open, qsizetype tagEnd, QStringView name, bool closing,
                    Block block) {
        boundaries.push_back(open);
        // Text after a block ends is a block of its own, as the layout shows it.
        blockText = tagEnd;
        // Tags with nothing but blanks between them are cut in front of the first.
        const QStringView between = s.mid(boundaryEnd, open - boundaryEnd);
        const bool moves = !std::all_of(between.begin(), between.end(), isAsciiSpace);
        if (!closing) {
            if (moves) {
                cut = open;
                cutDepth = containers.size();
            }
            if (block == Block::Container)
                containers.push_back({name.toString(), open, tagEnd - open});
        } else {
            if (block == Block::Container) {
                // Closes the innermost container of its name and any left open inside it.
                const auto it = std::find_if(containers.rbegin(), containers.rend(),
                                             [name](const Container& c) { return c.name == name; });
                if (it != containers.rend())
                    containers.erase(std::next(it).base(), containers.end());
            }
            if (moves) {
                cut = tagEnd;
                cutDepth = containers.size();
            }
        }
        boundaryEnd = tagEnd;
    }
};

HelpIndex::HelpIndex(QString html) : m_html(std::move(html)) {
    Scan scan;
    const QStringView s(m_html);
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype open = s.indexOf(u'<', i);
        if (open < 0 || open + 1 >= n) break;
        i = open + 1;
        if (s[i] == u'!' || s[i] == u'?') {
            const bool comment = s.mid(i, 3) == u"!--";
            const qsizetype end = comment ? s.indexOf(u"-->", i + 3) : s.indexOf(u'>', i);
            i = end < 0 ? n : end + (comment ? 3 : 1);
            continue;
        }
        const bool closing = s[i] == u'/';
        if (closing) ++i;
        const qsizetype nameStart = i;
        while (i < n && s[i].isLetterOrNumber()) ++i;
        if (i == nameStart) continue;  // a "<" that starts no tag is text
        std::array<char16_t, 12> lower{};
        const QStringView name = lowerTagName(s.mid(nameStart, i - nameStart), lower);

        QVarLengthArray<QStringView, 2> names;  // the anchors this tag names
        readAnchorNames(s, i, name, closing, names);
        const qsizetype tagEnd = i < n ? i + 1 : n;
        i = tagEnd;

        if (!closing && (name == u"script" || name == u"style")) {
            i = rawTextEnd(s, tagEnd, name);
            continue;
        }
        if (name == u"head" && closing && scan.headEnd < 0) scan.headEnd = tagEnd;
        if (name == u"body" && !closing && scan.bodyStart < 0) scan.bodyStart = tagEnd;
        if (const Block block = blockOf(name); block != Block::None)
            scan.atBlockTag(s, open, tagEnd, name, closing, block);
        for (const QStringView named : names) addAnchor(scan, named.toString(), open);
    }

    startFirstPage(scan);
    placeAnchors(scan);
}

// The first page begins with the body, once the scan has passed its start.
void HelpIndex::startFirstPage(const Scan& scan) {
    if (!m_pages.empty()) return;
    m_bodyStart = scan.bodyStart >= 0 ? scan.bodyStart : std::max<qsizetype>(scan.headEnd, 0);
    m_pages.push_back({m_bodyStart, {}, {}, {}, {}});
}

// An anchor first named at `open`; a page begins in front of its block when
// the page before is full.
void HelpIndex::addAnchor(Scan& scan, const QString& anchor, qsizetype open) {
    if (m_places.contains(anchor)) return;
    const auto place = m_places.insert(anchor, Place{});
    scan.anchors.push_back({anchor, open});
    startFirstPage(scan);
    const qsizetype cut = scan.cut;
    if (cut > m_pages.back().start &&
        (cut - m_pages.back().start >= kPageChars || scan.anchorsOnPage >= kPageAnchors)) {
        Page page{cut, {}, {}, {}, {}};
        for (std::size_t c = 0; c < scan.cutDepth && c < scan.containers.size(); ++c) {
            const Scan::Container& container = scan.containers[c];
            page.reopened += QStringView(m_html).mid(container.at, container.length);
            page.closing.prepend(QStringLiteral("</%1>").arg(container.name));
        }
        m_pages.push_back(page);
        scan.anchorsOnPage = 0;
    }
    ++scan.anchorsOnPage;
    if (isContextAnchor(anchor)) {
        place->topic = static_cast<int>(m_topics.size());
        m_topics.push_back({anchor, QString(), 0});
        scan.titleStarts.emplace_back(scan.blockText, open);
    }
}

// Each anchor's page, each page's first and last anchors, and each topic's
// title and page, once the pages are known.
void HelpIndex::placeAnchors(const Scan& scan) {
    const QStringView s(m_html);
    const auto pageAt = [this](qsizetype at) {
        const auto after = std::upper_bound(
            m_pages.begin(), m_pages.end(), at,
            [](qsizetype offset, const Page& page) { return offset < page.start; });
        return after == m_pages.begin() ? 0 : static_cast<int>(after - m_pages.begin() - 1);
    };
    for (const Scan::Anchor& anchor : scan.anchors) {
        const int page = pageAt(anchor.at);
        m_places[anchor.name].page = page;
        Page& holder = m_pages[static_cast<std::size_t>(page)];
        if (holder.firstAnchor.isEmpty()) holder.firstAnchor = anchor.name;
        holder.lastAnchor = anchor.name;
    }
    const std::vector<qsizetype>& boundaries = scan.boundaries;
    for (std::size_t t = 0; t < m_topics.size(); ++t) {
        const auto [from, at] = scan.titleStarts[t];
        const auto end = std::upper_bound(boundaries.begin(), boundaries.end(), at);
        const qsizetype to = end == boundaries.end() ? s.size() : *end;
        m_topics[t].title = plainText(s.mid(from, std::max<qsizetype>(to - from, 0)));
        m_topics[t].page = pageAt(at);
    }
}

int HelpIndex::topicOf(const QString& anchor) const {
    const auto place = m_places.constFind(anchor);
    return place == m_places.cend() ? -1 : place->topic;
}

int HelpIndex::pageOf(const QString& anchor) const {
    const auto place = m_places.constFind(anchor);
    return place == m_places.cend() ? 0 : place->page;
}

QString HelpIndex::page(int page) const {
    if (pageCount() <= 1) return m_html;
    const auto at = static_cast<std::size_t>(std::clamp(page, 0, pageCount() - 1));
    // A link from one page to the next, at the anchor where the reader goes on.
    const auto link = [](std::size_t to, const QString& anchor, const QString& caption) {
        const QString target = QStringLiteral("?page=%1#%2")
                                   .arg(to)
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(anchor)));
        return QStringLiteral("<p><a href=\"%1\">%2</a></p>\n")
            .arg(target.toHtmlEscaped(), caption);
    };
    QString text = m_html.left(m_bodyStart);
    if (at > 0) text += link(at - 1, m_pages[at - 1].lastAnchor, QStringLiteral("Previous page"));
    text += m_pages[at].reopened;
    if (at + 1 == m_pages.size()) return text + m_html.mid(m_pages[at].start);
    const Page& next = m_pages[at + 1];
    return text + m_html.mid(m_pages[at].start, next.start - m_pages[at].start) + next.closing +
           QStringLiteral("\n") + link(at + 1, next.firstAnchor, QStringLiteral("Next page")) +
           QStringLiteral("</body>\n</html>\n");
}

}  // namespace platform
