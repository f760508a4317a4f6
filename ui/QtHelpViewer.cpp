#include "QtHelpViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/MessageBoxService.h"
#include "platform/qt/QtConvert.h"

namespace platform {

namespace {

const QString kHelpTitle = QStringLiteral("Help");
// Larger than any help file; reading more would only exhaust memory.
constexpr qint64 kLargestHelpFile = 16 * 1024 * 1024;

QString contextAnchor(std::int32_t context) { return QStringLiteral("context-%1").arg(context); }

QString cannotShow(const QString& helpFile, const QString& reason) {
    return QStringLiteral("Cannot show the help file \"%1\".\r%2").arg(helpFile, reason);
}

// The page view. A help page may name any file or address for its pictures,
// style sheets and links; only regular files are read, no larger than a help
// file and no more than their size says, so a page that names a device, a pipe
// or a huge file neither hangs nor exhausts memory. Nothing is fetched from
// the network.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        const QUrl url = source().resolved(name);
        QString path;
        if (url.isLocalFile())
            path = url.toLocalFile();
        else if (url.scheme() == QLatin1String("qrc"))
            path = QLatin1Char(':') + url.path();
        const QFileInfo info(path);
        if (!path.isEmpty() && info.isFile() && info.size() <= kLargestHelpFile) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) return file.read(info.size());
        }
        // Pictures written into the page itself are the document's to decode.
        if (url.scheme() == QLatin1String("data")) return {};
        // A page that cannot be read says so instead of leaving the view blank.
        if (type == QTextDocument::HtmlResource)
            return QStringLiteral("<html><body><p>Cannot show \"%1\".</p></body></html>")
                .arg(url.toDisplayString().toHtmlEscaped());
        // Empty, not null: given nothing, the document would read the file itself.
        return QVariant::fromValue(QByteArray());
    }
};

}  // namespace

// The window: a topic list beside the page, back and forward above it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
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
        m_browser = new HelpBrowser(this);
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
        auto* layout = new QVBoxLayout(this);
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
    }

    // Shows `file` at `anchor` (empty: its top). False when the file has no such anchor;
    // the window then shows the file's top.
    bool open(const QString& file, const QString& anchor) {
        QUrl page = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        // Read afresh each time: the user may be writing the file being shown.
        if (page != m_page) {
            m_page = page;
            m_browser->setSource(m_page, QTextDocument::HtmlResource);
        } else {
            m_browser->reload();
        }
        fillTopics();
        const bool found = anchor.isEmpty() || hasAnchor(anchor);
        if (found && !anchor.isEmpty()) page.setFragment(anchor);
        m_browser->setSource(page, QTextDocument::HtmlResource);
        if (!found || anchor.isEmpty()) m_browser->scrollToAnchor(QString());
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty()
                           ? QStringLiteral("%1 - %2").arg(QFileInfo(file).fileName(), kHelpTitle)
                           : title);
        return found;
    }

private:
    [[nodiscard]] bool hasAnchor(const QString& anchor) const {
        for (const auto& topic : m_anchors)
            if (topic == anchor) return true;
        return false;
    }

    // The list: the contents first, then each block that carries a context anchor.
    void fillTopics() {
        m_topics->clear();
        m_anchors.clear();
        auto* contents = new QListWidgetItem(tr("Contents"), m_topics);
        contents->setData(Qt::UserRole, QString());
        static const QRegularExpression contextName(QStringLiteral("^context-\\d+$"));
        for (QTextBlock block = m_browser->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QStringList names = it.fragment().charFormat().anchorNames();
                for (const QString& name : names) {
                    if (!contextName.match(name).hasMatch() || hasAnchor(name)) continue;
                    m_anchors.push_back(name);
                    const QString title = block.text().trimmed();
                    auto* item = new QListWidgetItem(title.isEmpty() ? name : title, m_topics);
                    item->setData(Qt::UserRole, name);
                }
            }
        }
    }

    void openItem(QListWidgetItem* item) {
        if (!item) return;
        QUrl page = m_page;
        const QString anchor = item->data(Qt::UserRole).toString();
        if (!anchor.isEmpty()) page.setFragment(anchor);
        m_browser->setSource(page, QTextDocument::HtmlResource);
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
            m_browser->setSource(url);
        }
    }

    void markTopic(const QUrl& source) {
        const QString anchor = source.fragment();
        for (int row = 0; row < m_topics->count(); ++row) {
            if (m_topics->item(row)->data(Qt::UserRole).toString() == anchor) {
                const QSignalBlocker quiet(m_topics);
                m_topics->setCurrentRow(row);
                return;
            }
        }
    }

    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QListWidget* m_topics = nullptr;
    QTextBrowser* m_browser = nullptr;
    QUrl m_page;
    QStringList m_anchors;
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
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return cannotShow(helpFile, QStringLiteral("The file cannot be read."));
    const QByteArray data = file.read(kLargestHelpFile);
    if (data.startsWith(QByteArrayLiteral("\x3f\x5f\x03\x00")))
        return cannotShow(helpFile, QStringLiteral("It is a Windows Help file, which this help "
                                                   "viewer cannot show."));
    if (data.startsWith(QByteArrayLiteral("ITSF")))
        return cannotShow(helpFile, QStringLiteral("It is a compiled Windows HTML Help (.chm) "
                                                   "file, which this help viewer cannot show."));
    const QByteArray lower = data.toLower();
    const bool html = !data.contains('\0') && (lower.contains("<html") || lower.contains("<body") ||
                                               lower.contains("<!doctype html"));
    if (!html) return cannotShow(helpFile, QStringLiteral("It is not an HTML help file."));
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
