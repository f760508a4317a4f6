/*
 * Presents the help page to screen readers as a read-only document whose text is read by offset
 * and whose links are child objects that can be named, found and pressed. The factory set by
 * install() makes the page's object when Qt first asks for one, so install() has to run before
 * that. Queries about links go through readLinks(), which rebuilds the link list when the
 * document's revision has changed; a link child keeps just its index and asks the page for the
 * rest. The text methods work on the widget's document through QTextCursor, and cursorAt() holds
 * offsets to 0..characterCount().
 */
#include "HelpPageAccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/qt/HelpBrowser.h"

namespace platform {

namespace {

// One link of the page, as a screen reader reads it.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(const HelpPageAccessible* page, int index) : m_page(page), m_index(index) {}

    [[nodiscard]] bool isValid() const override { return m_page->isValid(); }
    // A link is a run of text with no QObject of its own, so Qt can't look it up by object; the
    // page registers it and finds it again by id.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override { return m_page->window(); }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_page->page());
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return m_page->link(m_index).text;
        if (t == QAccessible::Value) return m_page->link(m_index).href.toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The box joins the caret rectangles at the link's two ends. cursorRect() answers in viewport
    // coordinates, so the corner is mapped to the screen while the size stays as it is.
    [[nodiscard]] QRect rect() const override {
        const PageLink& l = m_page->link(m_index);
        QTextBrowser* view = m_page->page();
        QTextCursor from(view->document());
        from.setPosition(l.start);
        QTextCursor to(view->document());
        to.setPosition(l.end);
        const QRect r = view->cursorRect(from).united(view->cursorRect(to));
        return {view->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Link; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.linked = true;
        const PageLink& l = m_page->link(m_index);
        const QTextCursor cursor = m_page->page()->textCursor();
        // QTextBrowser selects a link's text when the Tab key moves to it, so a selection that
        // matches the link exactly stands for focus: for a link at 10..18, a selection of 10..18
        // counts and 10..17 does not.
        if (m_page->page()->hasFocus() && cursor.selectionStart() == l.start &&
            cursor.selectionEnd() == l.end)
            s.focused = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the caller gets a void pointer and takes it for the action interface,
        // which is the second base and need not share this object's address.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name != pressAction()) return;
        QTextBrowser* view = m_page->page();
        // Sends the signal a mouse click on the link would send, so whatever is connected to it
        // handles both alike. The address is already resolved against the page's source.
        emit view->anchorClicked(m_page->link(m_index).href);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Not owned. The page deletes its link objects in its destructor, so this pointer is not left
    // behind by them.
    const HelpPageAccessible* m_page;
    int m_index;
};

// Qt tries the class names of an object from the most derived up, so a subclass of HelpBrowser
// ends here too. Null for other names lets Qt go on to its other factories.
QAccessibleInterface* pageOf(const QString& className, QObject* object) {
    if (className != QLatin1String(HelpBrowser::staticMetaObject.className())) return nullptr;
    return new HelpPageAccessible(static_cast<QTextBrowser*>(object));
}

// The page's text as a reader reads it: a line break where the document
// breaks a paragraph or a line.
QString readable(QString text) {
    // One character replaces one character, so positions in the result still match offsets in the
    // document.
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    return text;
}

}  // namespace

HelpPageAccessible::HelpPageAccessible(QTextBrowser* page)
    : QAccessibleWidget(page, QAccessible::Document) {}

HelpPageAccessible::~HelpPageAccessible() {
    for (const QAccessible::Id id : m_linkIds) QAccessible::deleteAccessibleInterface(id);
}

void HelpPageAccessible::install() {
    // The initializer of a function's static runs once, so repeated calls don't add the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(pageOf);
        return true;
    }();
    (void)installed;
}

QTextBrowser* HelpPageAccessible::page() const { return static_cast<QTextBrowser*>(widget()); }

QAccessible::State HelpPageAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

// Keeps m_links and m_linkIds in step: the id at an index belongs to the link at that index.
// Callers run this before they use either list.
void HelpPageAccessible::readLinks() const {
    const QTextDocument* document = page()->document();
    if (document->revision() == m_readRevision && m_linkIds.size() == m_links.size()) return;
    // The old objects know their link only by index, and after a new read the same index may be
    // another link, so they go before the lists are refilled.
    for (const QAccessible::Id id : m_linkIds) QAccessible::deleteAccessibleInterface(id);
    m_linkIds.clear();
    m_links.clear();
    m_readRevision = document->revision();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // An anchor that only names a place has no address and is no link.
            if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const QUrl href = page()->source().resolved(QUrl(format.anchorHref()));
            // A change of format splits a link into several fragments. Pieces that touch and share
            // an address become one: "see " at 10..14 and a bold "this" at 14..18 give one link at
            // 10..18. A paragraph break takes a position of its own, so links in two paragraphs
            // stay apart.
            if (!m_links.empty() && m_links.back().end == fragment.position() &&
                m_links.back().href == href) {
                m_links.back().end += fragment.length();
                m_links.back().text += fragment.text();
                continue;
            }
            m_links.push_back({fragment.position(), fragment.position() + fragment.length(),
                               fragment.text(), href});
        }
    }
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        // Blanks are tidied only after the pieces are joined; done piece by piece, "see " and
        // "this" would run together as "seethis". The start and end still count the document's
        // characters, so they may span more than this text's length.
        m_links[i].text = readable(m_links[i].text).simplified();
        m_linkIds.push_back(QAccessible::registerAccessibleInterface(
            new LinkAccessible(this, static_cast<int>(i))));
    }
}

// The reference points into m_links and lasts until the next rebuild. An index out of range gets
// the shared empty link, static so that the reference to it stays good.
const PageLink& HelpPageAccessible::link(int index) const {
    static const PageLink none;
    readLinks();
    return index >= 0 && static_cast<std::size_t>(index) < m_links.size()
               ? m_links[static_cast<std::size_t>(index)]
               : none;
}

int HelpPageAccessible::childCount() const {
    readLinks();
    return static_cast<int>(m_links.size());
}

QAccessibleInterface* HelpPageAccessible::child(int index) const {
    readLinks();
    if (index < 0 || static_cast<std::size_t>(index) >= m_linkIds.size()) return nullptr;
    return QAccessible::accessibleInterface(m_linkIds[static_cast<std::size_t>(index)]);
}

int HelpPageAccessible::indexOfChild(const QAccessibleInterface* child) const {
    readLinks();
    for (std::size_t i = 0; i < m_linkIds.size(); ++i)
        if (QAccessible::accessibleInterface(m_linkIds[i]) == child) return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* HelpPageAccessible::childAt(int x, int y) const {
    readLinks();
    const int offset = offsetAtPoint(QPoint(x, y));
    // The end is exclusive, so where links at 10..18 and 18..25 touch, offset 18 belongs to the
    // second alone.
    for (std::size_t i = 0; i < m_links.size(); ++i)
        if (offset >= m_links[i].start && offset < m_links[i].end) return child(static_cast<int>(i));
    return nullptr;
}

// Matches the first position of a link exactly; an offset further inside one gives null.
QAccessibleInterface* HelpPageAccessible::linkAt(int start) const {
    readLinks();
    for (std::size_t i = 0; i < m_links.size(); ++i)
        if (m_links[i].start == start) return child(static_cast<int>(i));
    return nullptr;
}

void* HelpPageAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QTextCursor HelpPageAccessible::cursorAt(int offset) const {
    QTextCursor cursor(page()->document());
    // QTextCursor ignores a position outside the document and would stay at 0, so the offset is
    // clamped first: 500 in a text of 120 characters becomes 120.
    cursor.setPosition(qBound(0, offset, characterCount()));
    return cursor;
}

void HelpPageAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = page()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int HelpPageAccessible::selectionCount() const {
    return page()->textCursor().hasSelection() ? 1 : 0;
}

void HelpPageAccessible::addSelection(int startOffset, int endOffset) {
    // The widget has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void HelpPageAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = page()->textCursor();
    cursor.clearSelection();
    page()->setTextCursor(cursor);
}

void HelpPageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = cursorAt(startOffset);
    // The anchor stays at startOffset and the caret goes to endOffset, so an end before the start
    // makes a backward selection.
    cursor.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
    page()->setTextCursor(cursor);
}

int HelpPageAccessible::cursorPosition() const { return page()->textCursor().position(); }

void HelpPageAccessible::setCursorPosition(int position) {
    page()->setTextCursor(cursorAt(position));
}

QString HelpPageAccessible::text(int startOffset, int endOffset) const {
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
    return readable(cursor.selectedText());
}

void HelpPageAccessible::lineAt(int offset, int* start, int* end) const {
    QTextCursor cursor = cursorAt(offset);
    cursor.movePosition(QTextCursor::StartOfLine);
    *start = cursor.position();
    cursor.movePosition(QTextCursor::EndOfLine);
    *end = cursor.position();
    // The line that ends its paragraph takes the break with it.
    if (cursor.atBlockEnd() && *end < characterCount()) ++*end;
}

QString HelpPageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    // Only the layout knows where lines wrap; the base class works from the text alone, which is
    // enough for the other boundaries.
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    int start = 0, end = 0;
    lineAt(offset, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The position just before this line's start lies on the line before: from a line that starts
    // at 12, offset 11 finds 0..12.
    lineAt(start - 1, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString HelpPageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    int start = 0, end = 0;
    lineAt(offset, &start, &end);
    // Nothing follows the last line, so the answer is an empty range at the end of the text.
    if (end >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    lineAt(end, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString HelpPageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // An offset past the end gives the last line, a negative one the first.
    lineAt(qBound(0, offset, characterCount()), startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

int HelpPageAccessible::characterCount() const {
    // QTextDocument also counts the separator that closes its last paragraph: "Hello" counts 6 and
    // gives 5, an empty page counts 1 and gives 0. The result is also the last valid cursor
    // position.
    return qMax(0, page()->document()->characterCount() - 1);
}

QRect HelpPageAccessible::characterRect(int offset) const {
    QTextCursor cursor = cursorAt(offset);
    QRect r = page()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect after = page()->cursorRect(cursor);
    // A caret rectangle is only as wide as the caret, so it is stretched to the next character's:
    // carets at 40 and 48 put the right edge at 48. Where the next caret is on another line, or
    // not further right, the caret's own width stays.
    if (after.top() == r.top() && after.left() > r.left()) r.setRight(after.left());
    return {page()->viewport()->mapToGlobal(r.topLeft()), r.size()};
}

int HelpPageAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = page()->viewport()->mapFromGlobal(point);
    // Gives the caret position nearest the point, so a point beside the text still yields an
    // offset.
    return page()->cursorForPosition(inView).position();
}

void HelpPageAccessible::scrollToSubstring(int startIndex, int endIndex) {
    QTextCursor cursor = cursorAt(startIndex);
    cursor.setPosition(qBound(0, endIndex, characterCount()), QTextCursor::KeepAnchor);
    // Scrolling here also selects the range, replacing the reader's selection. The caret sits at
    // endIndex, and that is the end brought into view.
    page()->setTextCursor(cursor);
    page()->ensureCursorVisible();
}

// No attributes are told; the run without them is the whole text (a run of
// no length would have the reader cut each line short by a letter).
QString HelpPageAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace platform
