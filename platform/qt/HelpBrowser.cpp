#include "HelpBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrlQuery>

#include "platform/qt/HelpIndex.h"
#include "platform/qt/HelpPageAccessible.h"
#include "platform/qt/HelpResources.h"
#include "platform/qt/HtmlNesting.h"
#include "platform/qt/LongRun.h"

namespace platform {

HelpBrowser::HelpBrowser(const HelpIndex& index, QWidget* parent)
    : QTextBrowser(parent), m_index(index) {
    // Read as a document with a caret, which the arrow keys move and a screen
    // reader follows line by line (and Say All reads on from).
    HelpPageAccessible::install();
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // Every way to a place on a page ends here: setSource, a link, Back,
    // Forward and Reload (the last three pass no overridable function).
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Word wrapping back for a page without long runs, now that it is in
        // (set before, it would lay out the page before it anew).
        if (m_wordWrapAfterLoad) setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_wordWrapAfterLoad = false;
        m_pinned = url.fragment();
        placeCaret(m_pinned);
        place();
    });
    // Scrolled by the user (wheel, keys, scroll bar, a history position),
    // the view stays where the user put it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_placing) m_pinned.clear();
    });
}

QString HelpBrowser::wrapFor(const QString& page) {
    // A run without blanks wraps anywhere, as in the message field, before
    // the page is laid out: word wrapping would try every place in it.
    if (HasLongRun(page)) {
        if (wordWrapMode() != QTextOption::WrapAnywhere) setWordWrapMode(QTextOption::WrapAnywhere);
        m_wordWrapAfterLoad = false;
    } else {
        m_wordWrapAfterLoad = wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere;
    }
    return page;
}

QUrl HelpBrowser::pageUrl(int page, const QString& anchor) const {
    QUrl url = m_file;
    if (m_index.pageCount() > 1) url.setQuery(QStringLiteral("page=%1").arg(page));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
}

QUrl HelpBrowser::placeOf(const QUrl& url) const {
    if (!isHelpFile(url)) return url;
    const QString anchor = url.fragment();
    return pageUrl(anchor.isEmpty() ? pageNumber(url) : m_index.pageOf(anchor), anchor);
}

// Tab moves from link to link inside the page, which Qt tells no screen
// reader: the link's text is selected, and the link, a child of the page for
// the reader, is said to have the focus.
bool HelpBrowser::focusNextPrevChild(bool next) {
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    const QTextCursor cursor = textCursor();
    if (!moved || !hasFocus() || !cursor.hasSelection()) return moved;
    QTextCursor end(document());
    end.setPosition(cursor.selectionEnd());
    const QString href = end.charFormat().anchorHref();
    if (href.isEmpty()) return moved;
    QAccessibleTextSelectionEvent selection(this, cursor.selectionStart(), cursor.selectionEnd());
    selection.setCursorPosition(cursor.position());
    QAccessible::updateAccessibility(&selection);
    auto* page = dynamic_cast<HelpPageAccessible*>(QAccessible::queryAccessibleInterface(this));
    if (QAccessibleInterface* link = page ? page->linkAt(cursor.selectionStart()) : nullptr) {
        QAccessibleEvent focused(link, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    if (onLinkFocused) onLinkFocused(cursor.selectedText(), source().resolved(QUrl(href)));
    return moved;
}

// With the caret at the page's start or end, the view shows all of the
// page's top or bottom (the caret alone would leave its margin out of view).
void HelpBrowser::keyPressEvent(QKeyEvent* event) {
    QTextBrowser::keyPressEvent(event);
    if (event->matches(QKeySequence::MoveToStartOfDocument))
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    else if (event->matches(QKeySequence::MoveToEndOfDocument))
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// The view's width decides where each line breaks and so how far down an
// anchor lies: the jump is made again whenever the width or the font has
// changed, and when the view is first shown (hidden, it has no size yet),
// until the user scrolls.
void HelpBrowser::showEvent(QShowEvent* event) {
    QTextBrowser::showEvent(event);
    place();
}

void HelpBrowser::resizeEvent(QResizeEvent* event) {
    const QScopedValueRollback placing(m_placing, true);
    QTextBrowser::resizeEvent(event);
    if (!m_pinned.isEmpty()) place();
}

void HelpBrowser::changeEvent(QEvent* event) {
    const QScopedValueRollback placing(m_placing, true);
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_pinned.isEmpty()) place();
}

// Puts the pinned anchor at the top of the view, or the page at its end when
// the anchor lies too near the end to come to the top.
//
// A page is laid out a piece at a time, on timers, after it is set or the
// view's width changes; until that is done the scroll range is only guessed
// from the part laid out, and a jump would be cut short at the guessed end (or
// a position given back by Back or Forward would), leaving the anchor below
// the top by however much of the page the timers had reached on this machine.
// So the page is laid out whole and the scroll range made the page's height
// before the jump: the view ends where the page's text puts it, however fast
// the machine.
void HelpBrowser::place() {
    if (!isVisible()) return;
    const QScopedValueRollback placing(m_placing, true);
    const int height = document()->documentLayout()->documentSize().toSize().height();
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    if (!m_pinned.isEmpty()) scrollToAnchor(m_pinned);
}

// The caret starts where the page is opened, at the anchor's block or at the
// top: a screen reader reads on from there, and the arrow keys go on from it.
void HelpBrowser::placeCaret(const QString& anchor) {
    QTextCursor caret(document());
    if (!anchor.isEmpty()) {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            bool found = false;
            for (auto it = block.begin(); !it.atEnd() && !found; ++it)
                found = it.fragment().charFormat().anchorNames().contains(anchor);
            if (found) {
                caret.setPosition(block.position());
                break;
            }
        }
    }
    setTextCursor(caret);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = source().resolved(name);
    if (type == QTextDocument::HtmlResource && isHelpFile(url))
        return wrapFor(m_index.page(pageNumber(url)));
    const std::optional<QByteArray> data = readResource(url);
    if (type == QTextDocument::ImageResource) return pictureOf(data);
    if (type == QTextDocument::HtmlResource) {
        // A page that cannot be read or laid out says so instead of leaving
        // the view blank or holding the window up.
        const QString html = data ? decodedPage(*data) : QString();
        const QString problem = data ? NestingProblem(html) : QString();
        if (data && problem.isEmpty()) return wrapFor(html);
        QString page = QStringLiteral("<html><body><p>Cannot show \"%1\".</p>")
                           .arg(url.toDisplayString().toHtmlEscaped());
        if (!problem.isEmpty()) page += QStringLiteral("<p>%1</p>").arg(problem.toHtmlEscaped());
        return page + QStringLiteral("</body></html>");
    }
    // Empty, not null: given nothing, the document would read the file itself.
    return QVariant::fromValue(data.value_or(QByteArray()));
}

bool HelpBrowser::isHelpFile(const QUrl& url) const {
    return !m_file.isEmpty() && url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == m_file;
}

int HelpBrowser::pageNumber(const QUrl& url) {
    return QUrlQuery(url).queryItemValue(QStringLiteral("page")).toInt();
}

}  // namespace platform
