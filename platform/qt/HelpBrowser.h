#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

namespace platform {

class HelpIndex;

// The help viewer's page view. A help page may name any file or address for
// its pictures, style sheets and links; only regular files are read, no
// larger than a help file and no more than their size says, so a page that
// names a device, a pipe or a huge file neither hangs nor exhausts memory.
// Nothing is fetched from the network.
//
// The help file itself is shown from its index, a page at a time when it is
// large; a page's address is the file's with the query "page=<number>".
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(const HelpIndex& index, QWidget* parent);

    // The help file that the index reads.
    void setHelpFile(const QUrl& file) { m_file = file; }

    // The address of `page` of the help file, at `anchor` if one is given.
    [[nodiscard]] QUrl pageUrl(int page, const QString& anchor = QString()) const;

    // `url` as the address of the page that shows its anchor, when it names
    // a place in the help file; else `url` itself.
    [[nodiscard]] QUrl placeOf(const QUrl& url) const;

    // Called with a link's text when Tab or Shift+Tab moves to a link of the
    // page.
    std::function<void(const QString& text, const QUrl& link)> onLinkFocused;

    // Every resource of a page by the one rule of readResource: a page, a
    // style sheet and a picture alike. What is refused is left out, and the
    // page shows.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // `page`, with the wrapping it needs set for it.
    QString wrapFor(const QString& page);

    void place();
    void placeCaret(const QString& anchor);
    [[nodiscard]] bool isHelpFile(const QUrl& url) const;
    [[nodiscard]] static int pageNumber(const QUrl& url);

    const HelpIndex& m_index;
    QUrl m_file;
    QString m_pinned;  // the anchor kept at the top of the view
    bool m_placing = false;
    // The page being loaded wraps at word boundaries again once it is in.
    bool m_wordWrapAfterLoad = false;
};

}  // namespace platform
