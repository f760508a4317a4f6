#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QUrl>
#include <vector>

class QTextBrowser;
class QTextCursor;

namespace platform {

// A link of the page: where its text stands, and where it leads.
struct PageLink {
    int start = 0;
    int end = 0;
    QString text;
    QUrl href;
};

// The help viewer's page as a screen reader reads a document: a read-only
// text of the page's words, with a caret the arrow keys move (each move said
// by the reader: the line, the word, the letter), a selection, and the whole
// of it for Say All. Qt reads a QTextBrowser as a label, which shows its
// words to none of that. Its links are its children, each read as a link
// with its text; the one Tab has moved to has the focus.
class HelpPageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpPageAccessible(QTextBrowser* page);
    ~HelpPageAccessible() override;
    HelpPageAccessible(const HelpPageAccessible&) = delete;
    HelpPageAccessible& operator=(const HelpPageAccessible&) = delete;

    // Reads every help page (a HelpBrowser) so, for the whole program.
    static void install();

    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    // The link whose text starts at `start`, or none.
    [[nodiscard]] QAccessibleInterface* linkAt(int start) const;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Hides the QAccessibleInterface overload that interface_cast's callers do not use.
    using QAccessibleWidget::text;

    [[nodiscard]] QTextBrowser* page() const;
    [[nodiscard]] const PageLink& link(int index) const;

private:
    // The page's links, read again when its text has changed.
    void readLinks() const;
    [[nodiscard]] QTextCursor cursorAt(int offset) const;
    // The visual line that holds `offset`, as laid out in the view.
    void lineAt(int offset, int* start, int* end) const;

    mutable std::vector<PageLink> m_links;
    mutable std::vector<QAccessible::Id> m_linkIds;
    mutable int m_readRevision = -1;
};

}  // namespace platform
