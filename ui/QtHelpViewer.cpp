#include "QtHelpViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/MessageBoxService.h"
#include "platform/qt/QtConvert.h"
#include "ui/HelpIndex.h"
#include "ui/HelpResources.h"
#include "ui/HtmlNesting.h"

namespace platform {

namespace {

const QString kHelpTitle = QStringLiteral("Help");
using ui::decodedPage;
using ui::kLargestHelpFile;
using ui::pictureOf;
using ui::readRegularFile;
using ui::readResource;
// The longest topic list whose rows are each measured for their own size.
constexpr qsizetype kMeasuredTopics = 1000;

QString contextAnchor(std::int32_t context) { return QStringLiteral("context-%1").arg(context); }

// Whether `data` holds an html or body tag or an HTML document type, in any
// letter case.
bool hasHtmlTag(QByteArrayView data) {
    const auto startsWith = [data](qsizetype at, QByteArrayView lower) {
        if (data.size() - at < lower.size()) return false;
        for (qsizetype k = 0; k < lower.size(); ++k) {
            const char c = data[at + k];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[k])
                return false;
        }
        return true;
    };
    for (qsizetype at = data.indexOf('<'); at >= 0; at = data.indexOf('<', at + 1)) {
        if (startsWith(at + 1, "html") || startsWith(at + 1, "body") ||
            startsWith(at + 1, "!doctype html"))
            return true;
    }
    return false;
}

// Calls `activated` when the watched window becomes the active window.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> activated)
        : m_window(window), m_activated(std::move(activated)) {
        m_window->installEventFilter(this);
    }
    ~ActivationWatch() override { m_window->removeEventFilter(this); }
    ActivationWatch(const ActivationWatch&) = delete;
    ActivationWatch& operator=(const ActivationWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowActivate) m_activated();
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_activated;
};

// Waits until `window` is the active window, or a second has gone by (a
// desktop may refuse to activate it), the events running meanwhile.
void waitUntilActive(QWidget* window) {
    if (window->isActiveWindow()) return;
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    const ActivationWatch watch(window, [&loop] { loop.quit(); });
    loop.exec();
}

QString cannotShow(const QString& helpFile, const QString& reason) {
    return QStringLiteral("Cannot show the help file \"%1\".\r%2").arg(helpFile, reason);
}

// The page view. A help page may name any file or address for its pictures,
// style sheets and links; only regular files are read, no larger than a help
// file and no more than their size says, so a page that names a device, a pipe
// or a huge file neither hangs nor exhausts memory. Nothing is fetched from
// the network.
//
// The help file itself is shown from its index, a page at a time when it is
// large; a page's address is the file's with the query "page=<number>".
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(const ui::HelpIndex& index, QWidget* parent)
        : QTextBrowser(parent), m_index(index) {
        // Every way to a place on a page ends here: setSource, a link, Back,
        // Forward and Reload (the last three pass no overridable function).
        connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
            m_pinned = url.fragment();
            place();
        });
        // Scrolled by the user (wheel, keys, scroll bar, a history position),
        // the view stays where the user put it.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (!m_placing) m_pinned.clear();
        });
    }

    // The help file that the index reads.
    void setHelpFile(const QUrl& file) { m_file = file; }

    // The address of `page` of the help file, at `anchor` if one is given.
    [[nodiscard]] QUrl pageUrl(int page, const QString& anchor = QString()) const {
        QUrl url = m_file;
        if (m_index.pageCount() > 1) url.setQuery(QStringLiteral("page=%1").arg(page));
        if (!anchor.isEmpty()) url.setFragment(anchor);
        return url;
    }

    // `url` as the address of the page that shows its anchor, when it names
    // a place in the help file; else `url` itself.
    [[nodiscard]] QUrl placeOf(const QUrl& url) const {
        if (!isHelpFile(url)) return url;
        const QString anchor = url.fragment();
        return pageUrl(anchor.isEmpty() ? pageNumber(url) : m_index.pageOf(anchor), anchor);
    }

    // Called with a link's text when Tab or Shift+Tab moves to a link of the
    // page.
    std::function<void(const QString& text, const QUrl& link)> onLinkFocused;

protected:
    // Tab moves from link to link inside the page, which Qt tells no screen
    // reader: the link's text is selected, and that is said now.
    bool focusNextPrevChild(bool next) override {
        const bool moved = QTextBrowser::focusNextPrevChild(next);
        const QTextCursor cursor = textCursor();
        if (!moved || !hasFocus() || !cursor.hasSelection()) return moved;
        QTextCursor end(document());
        end.setPosition(cursor.selectionEnd());
        const QString href = end.charFormat().anchorHref();
        if (href.isEmpty()) return moved;
        QAccessibleTextSelectionEvent selection(this, cursor.selectionStart(),
                                                cursor.selectionEnd());
        selection.setCursorPosition(cursor.position());
        QAccessible::updateAccessibility(&selection);
        if (onLinkFocused) onLinkFocused(cursor.selectedText(), source().resolved(QUrl(href)));
        return moved;
    }

    // The view's width decides where each line breaks and so how far down an
    // anchor lies: the jump is made again whenever the width or the font has
    // changed, and when the view is first shown (hidden, it has no size yet),
    // until the user scrolls.
    void showEvent(QShowEvent* event) override {
        QTextBrowser::showEvent(event);
        place();
    }
    void resizeEvent(QResizeEvent* event) override {
        const QScopedValueRollback placing(m_placing, true);
        QTextBrowser::resizeEvent(event);
        if (!m_pinned.isEmpty()) place();
    }
    void changeEvent(QEvent* event) override {
        const QScopedValueRollback placing(m_placing, true);
        QTextBrowser::changeEvent(event);
        if (event->type() == QEvent::FontChange && !m_pinned.isEmpty()) place();
    }

private:
    // Puts the pinned anchor at the top of the view, or the page at its end
    // when the anchor lies too near the end to come to the top.
    //
    // A page is laid out a piece at a time, on timers, after it is set or the
    // view's width changes; until that is done the scroll range is only
    // guessed from the part laid out, and a jump would be cut short at the
    // guessed end (or a position given back by Back or Forward would), leaving
    // the anchor below the top by however much of the page the timers had
    // reached on this machine. So the page is laid out whole and the scroll
    // range made the page's height before the jump: the view ends where the
    // page's text puts it, however fast the machine.
    void place() {
        if (!isVisible()) return;
        const QScopedValueRollback placing(m_placing, true);
        const int height = document()->documentLayout()->documentSize().toSize().height();
        verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
        if (!m_pinned.isEmpty()) scrollToAnchor(m_pinned);
    }

public:
public:
    // Every resource of a page by the one rule of readResource: a page, a
    // style sheet and a picture alike. What is refused is left out, and the
    // page shows.
    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = source().resolved(name);
        if (type == QTextDocument::HtmlResource && isHelpFile(url))
            return m_index.page(pageNumber(url));
        const std::optional<QByteArray> data = readResource(url);
        if (type == QTextDocument::ImageResource) return pictureOf(data);
        if (type == QTextDocument::HtmlResource) {
            // A page that cannot be read or laid out says so instead of leaving
            // the view blank or holding the window up.
            const QString html = data ? decodedPage(*data) : QString();
            const QString problem = data ? ui::NestingProblem(html) : QString();
            if (data && problem.isEmpty()) return html;
            QString page = QStringLiteral("<html><body><p>Cannot show \"%1\".</p>")
                               .arg(url.toDisplayString().toHtmlEscaped());
            if (!problem.isEmpty()) page += QStringLiteral("<p>%1</p>").arg(problem.toHtmlEscaped());
            return page + QStringLiteral("</body></html>");
        }
        // Empty, not null: given nothing, the document would read the file itself.
        return QVariant::fromValue(data.value_or(QByteArray()));
    }

private:
    [[nodiscard]] bool isHelpFile(const QUrl& url) const {
        return !m_file.isEmpty() &&
               url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == m_file;
    }
    [[nodiscard]] static int pageNumber(const QUrl& url) {
        return QUrlQuery(url).queryItemValue(QStringLiteral("page")).toInt();
    }

    const ui::HelpIndex& m_index;
    QUrl m_file;
    QString m_pinned;  // the anchor kept at the top of the view
    bool m_placing = false;
};

}  // namespace

// The window: a topic list beside the page, back and forward above it. A
// main window, so that a screen reader takes it for a window of its own (a
// frame) named by its title, not for a part of the box it was opened from.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent) : QMainWindow(parent) {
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

        m_topics = new QListWidget(this);
        m_topics->setObjectName(QStringLiteral("helpTopics"));
        m_topics->setAccessibleName(tr("Topics"));
        m_browser = new HelpBrowser(m_index, this);
        m_browser->setObjectName(QStringLiteral("helpBrowser"));
        // Links are followed here, not by the browser: see followLink.
        m_browser->setOpenLinks(false);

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

    // Shows `file` at `anchor` (empty: its top). False when the file has no such anchor;
    // the window then shows the file's top.
    bool open(const QString& file, const QString& anchor) {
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
                           ? QStringLiteral("%1 - %2").arg(QFileInfo(file).fileName(), kHelpTitle)
                           : title);
        return found;
    }

private:
    // Reads the help file at `page` and, when it is another file or its text
    // has changed, indexes it again and lists its topics. True when it did.
    bool read(const QUrl& page) {
        const QByteArray data = readRegularFile(page.toLocalFile()).value_or(QByteArray());
        if (page == m_page && data == m_data) return false;
        m_page = page;
        m_data = data;
        m_index = ui::HelpIndex(decodedPage(data));
        m_browser->setHelpFile(m_page);
        fillTopics();
        return true;
    }

    // The list: the contents first, then each topic of the file, row 1 the first.
    void fillTopics() {
        QStringList titles;
        titles.reserve(static_cast<qsizetype>(m_index.topics().size()) + 1);
        titles << tr("Contents");
        for (const ui::HelpIndex::Topic& topic : m_index.topics())
            titles << (topic.title.isEmpty() ? topic.anchor : topic.title);
        m_topics->clear();
        // Measuring every row of a long list would hold the window up for long;
        // its rows are one line each, so one row's size does for all.
        m_topics->setUniformItemSizes(titles.size() > kMeasuredTopics);
        m_topics->addItems(titles);
    }

    [[nodiscard]] QString anchorOf(int row) const {
        const auto topic = static_cast<std::size_t>(row - 1);
        return row >= 1 && topic < m_index.topics().size() ? m_index.topics()[topic].anchor
                                                           : QString();
    }

    void openItem(QListWidgetItem* item) {
        if (!item) return;
        const QString anchor = anchorOf(m_topics->row(item));
        m_browser->setSource(m_browser->pageUrl(m_index.pageOf(anchor), anchor),
                             QTextDocument::HtmlResource);
        if (anchor.isEmpty()) m_browser->scrollToAnchor(QString());
    }

    // Web and mail links go to the desktop's browser and mail program; a local
    // page opens here. Any other kind of address would start whatever program
    // claims it, which a help page has no business doing.
    void followLink(const QUrl& link) {
        const QUrl url = m_browser->source().resolved(link);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto")) {
            QDesktopServices::openUrl(url);
        } else if (url.isLocalFile()) {
            m_browser->setSource(m_browser->placeOf(url));
        }
    }

    // The topic list and the page's name follow the page shown: a screen
    // reader hears the new topic's title as the page's name changes.
    void markTopic(const QUrl& source) {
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
    void linkFocused(const QString& text, const QUrl& link) {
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

    ui::HelpIndex m_index;
    QByteArray m_data;  // the help file as last read
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QListWidget* m_topics = nullptr;
    HelpBrowser* m_browser = nullptr;
    QUrl m_page;
};

QtHelpViewer::QtHelpViewer() = default;

QtHelpViewer::~QtHelpViewer() { delete m_ownWindow.data(); }

QWidget* QtHelpViewer::ownWindow() const { return m_ownWindow.data(); }

QString QtHelpViewer::problemWith(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (helpFile.isEmpty() || !info.exists())
        return cannotShow(helpFile, QStringLiteral("The file does not exist."));
    if (info.isDir()) return cannotShow(helpFile, QStringLiteral("It is a folder, not a file."));
    if (!info.isFile())
        return cannotShow(helpFile, QStringLiteral("It is a device or a pipe, not a file."));
    if (info.size() > kLargestHelpFile)
        return cannotShow(helpFile, QStringLiteral("It is too large to be a help file."));
    const std::optional<QByteArray> read = readRegularFile(helpFile);
    if (!read) return cannotShow(helpFile, QStringLiteral("The file cannot be read."));
    const QByteArray& data = *read;
    if (data.startsWith(QByteArrayLiteral("\x3f\x5f\x03\x00")))
        return cannotShow(helpFile, QStringLiteral("It is a Windows Help file, which this help "
                                                   "viewer cannot show."));
    if (data.startsWith(QByteArrayLiteral("ITSF")))
        return cannotShow(helpFile, QStringLiteral("It is a compiled Windows HTML Help (.chm) "
                                                   "file, which this help viewer cannot show."));
    // Looked at as text: a UTF-16 or UTF-32 file (by its byte-order mark) is as
    // much HTML as a UTF-8 one, and NULs between its letters are no binary.
    const QString text = decodedPage(data);
    const bool wide = data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") ||
                      data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    const QByteArray probe = wide ? text.toUtf8() : data;
    const bool html = !probe.contains('\0') && hasHtmlTag(probe);
    if (!html) return cannotShow(helpFile, QStringLiteral("It is not an HTML help file."));
    if (const QString problem = ui::NestingProblem(text); !problem.isEmpty())
        return cannotShow(helpFile, problem);
    return {};
}

void QtHelpViewer::showHelp(const std::u16string& helpFileName, HelpCommand command,
                            std::int32_t context, WindowHandle overHandle) {
    const QString helpFile = toQString(helpFileName);
    QWidget* over = widgetOf(overHandle);
    if (const QString problem = problemWith(helpFile); !problem.isEmpty()) {
        report(problem, over);
        return;
    }
    HelpWindow* window = nullptr;
    if (over) {
        window = over->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!window) window = new HelpWindow(over);
    } else {
        if (!m_ownWindow) m_ownWindow = new HelpWindow(nullptr);
        window = m_ownWindow;
    }
    const QString anchor = command == HelpCommand::Context ? contextAnchor(context) : QString();
    const bool found = window->open(helpFile, anchor);
    window->show();
    window->raise();
    window->activateWindow();
    if (!found) {
        // The box opens over the active window. Activating the viewer is
        // asynchronous under a window manager: opened at once, the box stood
        // over the window the user came from, and the viewer, activated after
        // it, took the keys the box was waiting for. So it waits, a little,
        // for the viewer to be the active window.
        waitUntilActive(window);
        report(QStringLiteral("The help file \"%1\" has no topic for the help context %2.\r"
                              "Its contents are shown instead.")
                   .arg(helpFile)
                   .arg(context),
               window);
    }
}

void QtHelpViewer::report(const QString& prompt, QWidget* parent) {
    if (m_messageBox) {
        m_messageBox->show(toU16(prompt), codegen::style::vbExclamation, toU16(kHelpTitle));
        return;
    }
    QString text = prompt;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::warning(parent, kHelpTitle, text);
}

}  // namespace platform

#include "QtHelpViewer.moc"
