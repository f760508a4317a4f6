#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include "FakeServices.h"
#include "QtText.h"
#include "TempFolder.h"
#include "platform/qt/QtConvert.h"
#include "ui/QtHelpViewer.h"

namespace {

using platform::HelpCommand;

// A help file with the contents at the top and three topics far enough apart
// that each one scrolls the page.
QByteArray sampleHelp() {
    QByteArray filler;
    for (int i = 0; i < 60; ++i) filler += "<p>More text.</p>\n";
    return "<html><body><h1><a name=\"contents\">Sample Help</a></h1>\n"
           "<p><a href=\"#context-6\">Options</a></p>\n" +
           filler + "<h2><a name=\"context-5\">Copying</a></h2>\n" + filler +
           "<h2><a name=\"context-6\">Options</a></h2>\n" + filler +
           "<h2><a name=\"context-7\">Help files</a></h2>\n" + filler + "</body></html>\n";
}

// Notes each address the desktop is asked to open, for the schemes it is set for.
class DesktopLinks : public QObject {
    Q_OBJECT
public:
    explicit DesktopLinks(const QStringList& schemes) : m_schemes(schemes) {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopLinks() override {
        for (const QString& scheme : m_schemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    DesktopLinks(const DesktopLinks&) = delete;
    DesktopLinks& operator=(const DesktopLinks&) = delete;
    Q_INVOKABLE void open(const QUrl& url) { opened.push_back(url); }
    std::vector<QUrl> opened;

private:
    QStringList m_schemes;
};

// Clicks the middle of the first occurrence of `text` on the page, as a user clicks a link.
void clickText(QTextBrowser* browser, const QString& text) {
    QTextCursor found = browser->document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser->document());
    middle.setPosition(found.selectionStart() + static_cast<int>(text.size()) / 2);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      browser->cursorRect(middle).center());
}

class HelpViewerTest : public ::testing::Test {
protected:
    HelpViewerTest() { viewer.setMessageBox(&messages); }

    QString write(const QString& name, const QByteArray& data) { return dir.write(name, data); }
    QTextBrowser* browser(QWidget* window) {
        return window->findChild<QTextBrowser*>("helpBrowser");
    }
    QListWidget* topics(QWidget* window) { return window->findChild<QListWidget*>("helpTopics"); }

    TempFolder dir;
    fakes::FakeMessageBoxService messages;
    platform::QtHelpViewer viewer;
};

TEST_F(HelpViewerTest, OpensAtTheTopicOfAContextNumber) {
    const QString file = write("sample.hlp", sampleHelp());
    viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 7, {});

    QWidget* window = viewer.ownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser(window)->source().fragment(), QStringLiteral("context-7"));
    EXPECT_GT(browser(window)->verticalScrollBar()->value(), 0);
    ASSERT_NE(topics(window)->currentItem(), nullptr);
    EXPECT_EQ(topics(window)->currentItem()->text(), QStringLiteral("Help files"));
    EXPECT_TRUE(messages.calls.empty());
}

TEST_F(HelpViewerTest, TheContentsOpenAtTheTopEvenAfterATopic) {
    const QString file = write("sample.hlp", sampleHelp());
    viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 6, {});
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 6, {});

    QWidget* window = viewer.ownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(browser(window)->source().fragment(), QString());
    EXPECT_EQ(browser(window)->verticalScrollBar()->value(), 0);
    QStringList listed;
    for (int row = 0; row < topics(window)->count(); ++row)
        listed << topics(window)->item(row)->text();
    EXPECT_EQ(listed, (QStringList{"Contents", "Copying", "Options", "Help files"}));
}

TEST_F(HelpViewerTest, BackAndForwardRetraceTheTopicsVisited) {
    const QString file = write("sample.hlp", sampleHelp());
    viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 5, {});
    QWidget* window = viewer.ownWindow();
    ASSERT_NE(window, nullptr);
    auto* back = window->findChild<QToolButton*>("helpBack");
    auto* forward = window->findChild<QToolButton*>("helpForward");

    // A click in the topic list, then back and forward.
    QListWidget* list = topics(window);
    const QRect options = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, options.center());
    EXPECT_EQ(browser(window)->source().fragment(), QStringLiteral("context-7"));
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser(window)->source().fragment(), QStringLiteral("context-5"));
    ASSERT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(browser(window)->source().fragment(), QStringLiteral("context-7"));
}

TEST_F(HelpViewerTest, AFileItCannotShowGetsAMessageNamingItAndNoWindow) {
    const struct {
        const char* name;
        QByteArray data;  // empty: the file is not there
        QString reason;
    } cases[] = {
        {"missing.hlp", {}, "The file does not exist."},
        {"winhelp.hlp", QByteArray("\x3f\x5f\x03\x00\x10\x00\x00\x00", 8) + QByteArray(64, 'x'),
         "It is a Windows Help file, which this help viewer cannot show."},
        {"compiled.chm", QByteArray("ITSF\x03\x00\x00\x00", 8) + QByteArray(64, 'x'),
         "It is a compiled Windows HTML Help (.chm) file, which this help viewer cannot show."},
        {"notes.hlp", "Just some notes, no markup at all.\n", "It is not an HTML help file."},
        {"binary.hlp", QByteArray("<html>\0\0\0", 9), "It is not an HTML help file."},
        {"", {}, "It is a folder, not a file."},
        {"/dev/null", {}, "It is a device or a pipe, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.calls.clear();
        const QString name = QString::fromLatin1(c.name);
        const QString file = !c.data.isEmpty()      ? write(name, c.data)
                             : name.startsWith('/') ? name
                                                    : QDir::cleanPath(dir.filePath(name));
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 7, {});
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(messages.calls[0].prompt,
                  QStringLiteral("Cannot show the help file \"%1\".\r%2").arg(file, c.reason));
        EXPECT_EQ(messages.calls[0].style, 48);
        EXPECT_EQ(messages.calls[0].title, QStringLiteral("Help"));
        EXPECT_EQ(viewer.ownWindow(), nullptr);
    }
}

TEST_F(HelpViewerTest, AContextTheFileLacksShowsTheContentsAndSaysSo) {
    const QString file = write("sample.hlp", sampleHelp());
    viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 12, {});

    QWidget* window = viewer.ownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(browser(window)->source().fragment(), QString());
    ASSERT_EQ(messages.calls.size(), 1u);
    EXPECT_EQ(messages.calls[0].prompt,
              QStringLiteral("The help file \"%1\" has no topic for the help context 12.\r"
                             "Its contents are shown instead.")
                  .arg(file));
}

// The help asked for from a modal box must take clicks while that box is open;
// one opened without it is blocked like the rest of the program.
TEST_F(HelpViewerTest, HelpAskedForFromAModalBoxIsNotBlockedByIt) {
    const QString file = write("sample.hlp", sampleHelp());
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    const struct {
        const char* name;
        QWidget* over;
        bool usable;
    } cases[] = {{"over the box", &box, true}, {"on its own", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 5, platform::handleOf(c.over));
        QWidget* window =
            c.over ? c.over->findChild<QTextBrowser*>("helpBrowser")->window() : viewer.ownWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QListWidget* list = topics(window);
        const QPoint target =
            list->viewport()->mapTo(window, list->visualItemRect(list->item(3)).center());
        // Delivered as the window system delivers it, so modality applies.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target);
        EXPECT_EQ(browser(window)->source().fragment() == QStringLiteral("context-7"), c.usable);
    }
    EXPECT_TRUE(messages.calls.empty());
}

// What a page names for its pictures and style sheets: only regular files, no
// larger than a help file and read no further than their size, are loaded.
TEST_F(HelpViewerTest, APageLoadsOnlyRegularFilesOfAHelpFilesSize) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("small.png")));
    QFile huge(dir.filePath("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(17 * 1024 * 1024));
    huge.close();
    const QString file = write("pictures.hlp",
                               "<html><head><link rel=\"stylesheet\" href=\"huge.png\"></head>"
                               "<body><p>Pictures</p><img src=\"small.png\"><img src=\"huge.png\">"
                               "<img src=\"/proc/self/status\">"
                               "<img src=\"http://127.0.0.1:9/remote.png\"></body></html>");
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    ASSERT_NE(viewer.ownWindow(), nullptr);
    QTextDocument* page = browser(viewer.ownWindow())->document();

    const struct {
        const char* name;
        QUrl url;
        bool loaded;
    } cases[] = {
        {"a small picture beside the page", QUrl::fromLocalFile(dir.filePath("small.png")), true},
        {"a file larger than any help file", QUrl::fromLocalFile(dir.filePath("huge.png")), false},
        // A file that claims no size, as the files that never end (devices, pipes) do.
        {"a file that claims no size", QUrl::fromLocalFile(QStringLiteral("/proc/self/status")),
         false},
        {"an address on the network", QUrl(QStringLiteral("http://127.0.0.1:9/remote.png")), false},
    };
    // The page keeps a picture it has shown as a pixmap, one it has not yet as bytes.
    const auto loaded = [](const QVariant& resource) {
        if (resource.userType() == QMetaType::QPixmap) return !resource.value<QPixmap>().isNull();
        if (resource.userType() == QMetaType::QImage) return !resource.value<QImage>().isNull();
        return !resource.toByteArray().isEmpty();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loaded(page->resource(QTextDocument::ImageResource, c.url)), c.loaded);
    }
    EXPECT_FALSE(loaded(page->resource(QTextDocument::StyleSheetResource,
                                       QUrl::fromLocalFile(dir.filePath("huge.png")))));
}

// Web and mail links go to the desktop, local pages open in the viewer, and no
// other kind of address starts a program.
TEST_F(HelpViewerTest, LinksOpenWebAndMailOnTheDesktopAndLocalPagesHere) {
    write("other.html", "<html><body><p>Another page</p></body></html>");
    const QString file = write("links.hlp",
                               "<html><body>"
                               "<p><a href=\"http://example.org/help\">web</a></p>"
                               "<p><a href=\"mailto:author@example.org\">mail</a></p>"
                               "<p><a href=\"ssh://example.org/\">shell</a></p>"
                               "<p><a href=\"other.html\">page</a></p>"
                               "<p><a href=\"missing.html\">gone</a></p></body></html>");
    DesktopLinks desktop({QStringLiteral("http"), QStringLiteral("mailto"), QStringLiteral("ssh")});
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    QWidget* window = viewer.ownWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTextBrowser* view = browser(window);

    for (const char* link : {"web", "mail", "shell"}) clickText(view, QString::fromLatin1(link));
    EXPECT_EQ(desktop.opened,
              (std::vector<QUrl>{QUrl(QStringLiteral("http://example.org/help")),
                                 QUrl(QStringLiteral("mailto:author@example.org"))}));
    EXPECT_EQ(view->source().fileName(), QStringLiteral("links.hlp"));

    clickText(view, QStringLiteral("page"));
    EXPECT_EQ(view->source(), QUrl::fromLocalFile(dir.filePath("other.html")));
    EXPECT_FALSE(view->document()->find(QStringLiteral("Another page")).isNull());

    // A page that is not there is named, not left blank.
    view->backward();
    clickText(view, QStringLiteral("gone"));
    EXPECT_EQ(view->document()->toPlainText(),
              QStringLiteral("Cannot show \"%1\".")
                  .arg(QUrl::fromLocalFile(dir.filePath("missing.html")).toDisplayString()));
}

TEST_F(HelpViewerTest, OurHelpFileHasEveryTopicTheProgramOpens) {
    const QString file = QStringLiteral(ALERTSMITH_SOURCE_HELP_FILE);
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    for (const int context : {4, 5, 6, 7, 9, 11}) {
        SCOPED_TRACE(context);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, context, {});
        ASSERT_NE(viewer.ownWindow(), nullptr);
        EXPECT_EQ(browser(viewer.ownWindow())->source().fragment(),
                  QStringLiteral("context-%1").arg(context));
    }
    EXPECT_TRUE(messages.calls.empty());
    EXPECT_EQ(topics(viewer.ownWindow())->count(), 7);
}

}  // namespace

#include "HelpViewerTest.moc"
