#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace platform {

// What the help viewer knows of an HTML help file before it lays any of it
// out: its topics (the anchors named "context-<number>", in the order of the
// file, each with the text of the block that holds it) and the file cut into
// pages that each lay out in a moment.
//
// Laying out a whole file costs time in proportion to its size, and more than
// that in its number of anchors; a file with tens of thousands of topics would
// take the best part of a minute. So a large file is shown one page at a time:
// a page is the file's head and a run of whole blocks of its body, cut only
// in front of the block that holds an anchor, with the lists, tables and
// divisions it lies in opened again, and links to the pages before and after
// it. A file small enough to lay out at once is one page, the file itself.
class HelpIndex {
public:
    struct Topic {
        QString anchor;  // "context-<number>"
        QString title;   // the text of the block that holds the anchor
        int page = 0;
    };

    HelpIndex() = default;
    // Reads the topics and the pages of `html`, the file's text.
    explicit HelpIndex(QString html);

    [[nodiscard]] const std::vector<Topic>& topics() const { return m_topics; }
    // The topic whose anchor is `anchor`, or -1.
    [[nodiscard]] int topicOf(const QString& anchor) const;
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The page that holds `anchor` (any anchor, not only a topic's), or 0.
    [[nodiscard]] int pageOf(const QString& anchor) const;
    // The markup of page `page`: the file's head, then the page's blocks, with
    // links to the pages before and after it.
    [[nodiscard]] QString page(int page) const;

private:
    // The scan of the file, tag by tag, that finds the topics and the pages.
    struct Scan;
    void startFirstPage(const Scan& scan);
    void addAnchor(Scan& scan, const QString& anchor, qsizetype open);
    void placeAnchors(const Scan& scan);

    QString m_html;
    qsizetype m_bodyStart = 0;  // where the first page's blocks begin
    struct Page {
        qsizetype start;   // where its blocks begin in the file
        QString reopened;  // the start tags of the containers it opens again
        QString closing;   // their end tags, innermost first
        QString firstAnchor;
        QString lastAnchor;
    };
    std::vector<Page> m_pages;
    std::vector<Topic> m_topics;
    struct Place {
        int page = 0;
        int topic = -1;  // -1: the anchor names no topic
    };
    QHash<QString, Place> m_places;  // every anchor of the file
};

}  // namespace platform
