#include "HelpWindow.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/Announcer.h"
#include "platform/qt/HelpBrowser.h"
#include "platform/qt/HelpResources.h"

namespace platform {

namespace {

// The longest topic list whose rows are each measured for their own size.
constexpr qsizetype kMeasuredTopics = 1000;

// The topic list. It marks the topic the page shows, or the one a link of
// the page leads to, while the keyboard is in the page; a screen reader
// follows the current and the selected item of a list (Qt tells it the
// current item has the focus, and Orca makes the selected item its focus),
// so only the list that has the keyboard tells it of them. And given the
// keyboard, the list says which topic is current.
class TopicList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus())
            QListWidget::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override {
        if (hasFocus())
            QListWidget::selectionChanged(selected, deselected);
        else
            QAbstractItemView::selectionChanged(selected, deselected);
    }
    // Said once the list's own arrival has been.
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!hasFocus() || currentRow() < 0) return;
                QAccessibleEvent focused(this, QAccessible::Focus);
                focused.setChild(currentRow());
                QAccessible::updateAccessibility(&focused);
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("alertsmithHelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 520);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setText(tr("&Back"));
    m_back->setEnabled(false);
    m_forward = new QToolButton(this);
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setText(tr("&Forward"));
    m_forward->setEnabled(false);

    m_topics = new TopicList(this);
    m_topics->setObjectName(QStringLiteral("helpTopics"));
    m_topics->setAccessibleName(tr("Topics"));
    m_browser = new HelpBrowser(m_index, this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here, not by the browser: see followLink.
    m_browser->setOpenLinks(false);
    m_announcer = new Announcer(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_topics);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});
    auto* page = new QWidget(this);
    setCentralWidget(page);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_topics, &QListWidget::itemActivated, this, &HelpWindow::openItem);
    connect(m_topics, &QListWidget::itemClicked, this, &HelpWindow::openItem);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::markTopic);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    m_browser->onLinkFocused = [this](const QString& text, const QUrl& link) {
        linkFocused(text, link);
    };
}

bool HelpWindow::open(const QString& file, const QString& anchor) {
    const QUrl page = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // Read afresh each time: the user may be writing the file being shown.
    const bool changed = read(page);
    const int topic = anchor.isEmpty() ? -1 : m_index.topicOf(anchor);
    const bool found = anchor.isEmpty() || topic >= 0;
    const QUrl target =
        found ? m_browser->pageUrl(topic >= 0 ? m_index.topics()[topic].page : 0, anchor)
              : m_browser->pageUrl(0);
    if (changed && target.adjusted(QUrl::RemoveFragment) ==
                       m_browser->source().adjusted(QUrl::RemoveFragment))
        m_browser->reload();
    m_browser->setSource(target, QTextDocument::HtmlResource);
    if (!found || anchor.isEmpty()) m_browser->scrollToAnchor(QString());
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty()
                       ? QStringLiteral("%1 - %2").arg(QFileInfo(file).fileName(), helpTitle())
                       : title);
    return found;
}

// Reads the help file at `page` and, when it is another file or its text
// has changed, indexes it again and lists its topics. True when it did.
bool HelpWindow::read(const QUrl& page) {
    const QByteArray data = readRegularFile(page.toLocalFile()).value_or(QByteArray());
    if (page == m_page && data == m_data) return false;
    m_page = page;
    m_data = data;
    m_index = HelpIndex(decodedPage(data));
    m_browser->setHelpFile(m_page);
    fillTopics();
    return true;
}

// The list: the contents first, then each topic of the file, row 1 the first.
void HelpWindow::fillTopics() {
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(m_index.topics().size()) + 1);
    titles << tr("Contents");
    for (const HelpIndex::Topic& topic : m_index.topics())
        titles << (topic.title.isEmpty() ? topic.anchor : topic.title);
    m_topics->clear();
    // Measuring every row of a long list would hold the window up for long;
    // its rows are one line each, so one row's size does for all.
    m_topics->setUniformItemSizes(titles.size() > kMeasuredTopics);
    m_topics->addItems(titles);
}

QString HelpWindow::anchorOf(int row) const {
    const auto topic = static_cast<std::size_t>(row - 1);
    return row >= 1 && topic < m_index.topics().size() ? m_index.topics()[topic].anchor
                                                       : QString();
}

void HelpWindow::openItem(QListWidgetItem* item) {
    if (!item) return;
    const QString anchor = anchorOf(m_topics->row(item));
    m_browser->setSource(m_browser->pageUrl(m_index.pageOf(anchor), anchor),
                         QTextDocument::HtmlResource);
    if (anchor.isEmpty()) m_browser->scrollToAnchor(QString());
    // The page's new name is said by itself only where the keyboard is in the
    // page; from the list, the topic shown is said here.
    if (!m_browser->hasFocus()) m_announcer->announce(m_browser->accessibleName());
}

// Web and mail links go to the desktop's browser and mail program; a local
// page opens here. Any other kind of address would start whatever program
// claims it, which a help page has no business doing.
void HelpWindow::followLink(const QUrl& link) {
    const QUrl url = m_browser->source().resolved(link);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
    } else if (url.isLocalFile()) {
        m_browser->setSource(m_browser->placeOf(url));
        // The screen reader's focus was on the link, which is gone with its
        // page: it is given the page again, and the topic now shown is said.
        if (m_browser->hasFocus()) {
            QAccessibleEvent focused(m_browser, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        }
        m_announcer->announce(m_browser->accessibleName());
    }
}

// The topic list and the page's name follow the page shown: a screen
// reader hears the new topic's title as the page's name changes.
void HelpWindow::markTopic(const QUrl& source) {
    const QString anchor = source.fragment();
    const int row = anchor.isEmpty() ? 0 : m_index.topicOf(anchor) + 1;
    QString title = m_browser->documentTitle();
    if (row >= 0 && row < m_topics->count()) {
        const QSignalBlocker quiet(m_topics);
        m_topics->setCurrentRow(row);
        if (row > 0 || title.isEmpty()) title = m_topics->item(row)->text();
    }
    m_browser->setAccessibleDescription(QString());
    if (m_browser->accessibleName() != title) {
        m_browser->setAccessibleName(title);
        QAccessibleEvent named(m_browser, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

// The link Tab has moved to is said as the page's description ("Link:
// Buttons"); a link to a topic of this file also marks that topic in the
// list, so the list shows where Enter would go.
void HelpWindow::linkFocused(const QString& text, const QUrl& link) {
    m_browser->setAccessibleDescription(tr("Link: %1").arg(text));
    QAccessibleEvent described(m_browser, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    const QUrl place = m_browser->placeOf(link);
    if (place.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) !=
        m_page.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment))
        return;
    const int topic = place.fragment().isEmpty() ? -1 : m_index.topicOf(place.fragment());
    if (topic < 0) return;
    const QSignalBlocker quiet(m_topics);
    m_topics->setCurrentRow(topic + 1);
}

}  // namespace platform
