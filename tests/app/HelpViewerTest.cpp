#include <gtest/gtest.h>

#include <set>

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>

#include "FakeServices.h"
#include "QtText.h"
#include "TempFolder.h"
#include "platform/qt/QtConvert.h"
#include "presenter/FormDesign.h"
#include "presenter/InputFormDesign.h"
#include "tests/support/GeneratedHelpFile.h"
#include "platform/qt/QtHelpViewer.h"

namespace {

using platform::HelpCommand;
using namespace std::string_literals;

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

// Clicks the middle of the first occurrence of `text` on the page (after the
// first of `after`, if given), as a user clicks a link.
void clickText(QTextBrowser* browser, const QString& text, const QString& after = QString()) {
    const QTextCursor start =
        after.isEmpty() ? QTextCursor(browser->document()) : browser->document()->find(after);
    ASSERT_FALSE(start.isNull()) << after.toStdString();
    QTextCursor found = browser->document()->find(text, start);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser->document());
    middle.setPosition(found.selectionStart() + static_cast<int>(text.size()) / 2);
    // Scrolled into view first, as the user scrolls to it.
    browser->setTextCursor(middle);
    browser->ensureCursorVisible();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                      browser->cursorRect(middle).center());
}

// Whether the heading of topic `n` of a generated help file is in view: at
// the top, or as near it as the end of the page lets it come.
std::string topicShown(const QTextBrowser* view, int n) {
    const QString heading = QStringLiteral("Topic %1: settings and their effects").arg(n);
    const QTextCursor found = view->document()->find(heading);
    if (found.isNull()) return "not on the page"s;
    if (!view->viewport()->rect().contains(view->cursorRect(found))) return "out of view"s;
    const QScrollBar* bar = view->verticalScrollBar();
    const QString top = view->cursorForPosition(QPoint(4, 4)).block().text();
    return top == heading || bar->value() == bar->maximum() ? "shown"s
                                                            : "below " + top.toStdString();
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
        // One byte over the limit, HTML from its first line on.
        {"huge.hlp", QByteArray("<html><body>\n") + QByteArray(16 * 1024 * 1024 - 12, 'x'),
         "It is too large to be a help file."},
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
    // The page keeps a picture it has shown as a pixmap, one it has not yet as
    // a picture or bytes; one it refused is a transparent dot, so that the page
    // never opens the name itself.
    const auto loaded = [](const QVariant& resource) {
        const auto bigger = [](QSize s) { return s.width() * s.height() > 1; };
        if (resource.userType() == QMetaType::QPixmap) return bigger(resource.value<QPixmap>().size());
        if (resource.userType() == QMetaType::QImage) return bigger(resource.value<QImage>().size());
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

// A help file of 30,000 topics (about 10 MB) opens at the topic asked for, near
// its end, with that topic's heading at the top of the view; its links lead to
// topics far away in the file, and back returns. The same with every topic an
// item of one list inside one division.
TEST_F(HelpViewerTest, ALargeFileOpensAtATopicNearItsEndAndFollowsItsLinks) {
    const QByteArray plain = generatedHelpFile(30000);
    QByteArray listed = plain;
    listed.replace("<body>\n", "<body>\n<div class=\"topics\"><ul>\n")
        .replace("<hr>\n<h2>", "<li><h2>")
        .replace("</body>", "</ul></div>\n</body>");
    const struct {
        const char* name;
        const QByteArray& html;
    } cases[] = {{"topics one after another", plain}, {"topics in a list", listed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write("large.hlp", c.html);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 29998, {});
        QWidget* window = viewer.ownWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTextBrowser* view = browser(window);
        const auto showsTopic = [view](int n) { return topicShown(view, n); };

        EXPECT_TRUE(messages.calls.empty());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Generated Help"));
        EXPECT_EQ(view->source().fragment(), QStringLiteral("context-29998"));
        EXPECT_EQ(showsTopic(29998), "shown");
        EXPECT_EQ(topics(window)->count(), 30001);
        ASSERT_NE(topics(window)->currentItem(), nullptr);
        EXPECT_EQ(topics(window)->currentRow(), 29998);
        EXPECT_EQ(topics(window)->currentItem()->text().toStdString(),
                  "Topic 29998: settings and their effects");

        // The last topic's link leads to the first, at the other end of the file.
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 30000, {});
        EXPECT_EQ(showsTopic(30000), "shown");
        clickText(view, QStringLiteral("the next topic"), QStringLiteral("text of topic 30000."));
        EXPECT_EQ(view->source().fragment(), QStringLiteral("context-1"));
        EXPECT_EQ(showsTopic(1), "shown");
        EXPECT_EQ(topics(window)->currentRow(), 1);
        auto* back = window->findChild<QToolButton*>("helpBack");
        ASSERT_TRUE(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(view->source().fragment(), QStringLiteral("context-30000"));
        EXPECT_EQ(showsTopic(30000), "shown");

        // The contents: the top of the file.
        viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
        EXPECT_FALSE(view->document()->find(QStringLiteral("Generated Help")).isNull());
        EXPECT_EQ(topics(window)->currentRow(), 0);

        // Reading on past the end of what is shown, and back.
        clickText(view, QStringLiteral("Next page"));
        const QString next = view->source().fragment();
        ASSERT_TRUE(next.startsWith(QStringLiteral("context-"))) << next.toStdString();
        const int first = next.mid(8).toInt();
        EXPECT_GT(first, 1);
        EXPECT_EQ(showsTopic(first), "shown");
        EXPECT_EQ(topics(window)->currentRow(), first);
        EXPECT_TRUE(view->document()->find(QStringLiteral("Topic 1:")).isNull());
        clickText(view, QStringLiteral("Previous page"));
        EXPECT_EQ(view->source().fragment(), QStringLiteral("context-%1").arg(first - 1));
        EXPECT_EQ(showsTopic(first - 1), "shown");
        EXPECT_TRUE(messages.calls.empty());
    }
}

// Where a topic lies on the page depends on the view's width and font, which
// are not final until the window is shown, and which the user may change: the
// topic stays at the top through each change, until the user scrolls.
TEST_F(HelpViewerTest, ATopicStaysAtTheTopWhenTheWindowOrItsFontChanges) {
    const QString file = write("large.hlp", generatedHelpFile(3000));
    const struct {
        const char* name;
        int topic;
    } cases[] = {{"a topic mid-page", 1500}, {"a topic near the end", 2999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, c.topic, {});
        QWidget* window = viewer.ownWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTextBrowser* view = browser(window);
        EXPECT_EQ(topicShown(view, c.topic), "shown");

        for (const QSize size : {QSize(380, 300), QSize(1100, 760), QSize(520, 900)}) {
            SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                             .toStdString());
            const int width = view->viewport()->width();
            window->resize(size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->viewport()->width() != width; }));
            EXPECT_EQ(topicShown(view, c.topic), "shown");
        }
        QFont larger = view->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.6);
        view->setFont(larger);
        EXPECT_EQ(topicShown(view, c.topic), "shown");
        view->setFont(QFont());
        EXPECT_EQ(topicShown(view, c.topic), "shown");

        // Scrolled to the top by the user, the view stays there. (The page
        // has a caret: Home is the start of its line, Ctrl+Home the top.)
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
        const int width = view->viewport()->width();
        window->resize(700, 500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->viewport()->width() != width; }));
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    }
}

// The topic list names each "context-" anchor once, in the file's order, by
// the text of the block that holds it: the same list that laying out the whole
// file and reading its anchors gives, whatever markup the file uses.
TEST_F(HelpViewerTest, TheTopicListIsTheListThatLayingOutTheFileGives) {
    const QByteArray html =
        "<html><head><title>Odd markup</title><style>p { color: black }</style>"
        "<script>var s = \"<a name='context-98'>no</a>\";</script></head><body>\n"
        "<h1><a name=\"contents\">Odd markup</a></h1>\n"
        "<h2 id=\"context-3\">Heading &amp; more &lt;here&gt;</h2>\n"
        "<P>Before <A NAME=context-4>Four</A> and <i>five</i>\n   spread  out</P>\n"
        "<p>Again <a name=\"context-4\">four</a>, listed once</p>\n"
        "<!-- <a name=\"context-99\">a comment</a> -->\n"
        "<div class=\"box\"><ul><li><a name='context-8'>In a list</a> in a division</li>"
        "<li>No anchor</li></ul></div>\n"
        "<table><tr><td><a name=\"context-10\">A cell</a></td><td>next</td></tr></table>\n"
        "<p>Text</p> between <a name=\"context-12\">blocks</a>\n"
        "<p><a name=\"context-x1\">Not a number</a> <a name=\"context-14\">&#65;&#x42;C</a></p>\n"
        "</body></html>\n";
    QTextDocument laidOut;
    laidOut.setHtml(QString::fromUtf8(html));
    QStringList expected{QStringLiteral("Contents")};
    QStringList seen;
    for (QTextBlock block = laidOut.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                static const QRegularExpression context(QStringLiteral("^context-\\d+$"));
                if (!context.match(name).hasMatch() || seen.contains(name)) continue;
                seen << name;
                const QString title = block.text().trimmed();
                expected << (title.isEmpty() ? name : title);
            }
        }
    }
    ASSERT_EQ(seen, (QStringList{"context-3", "context-4", "context-8", "context-10", "context-12",
                                 "context-14"}));

    viewer.showHelp(write("odd.hlp", html).toStdU16String(), HelpCommand::Contents, 0, {});
    ASSERT_NE(viewer.ownWindow(), nullptr);
    QListWidget* list = topics(viewer.ownWindow());
    QStringList listed;
    for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
    EXPECT_EQ(listed, expected);
}

// Every topic F1 on a control of either window or the Help menu opens, taken
// from the windows' designs.
std::set<int> topicsTheProgramOpens() {
    std::set<int> contexts = {presenter::design::kAuthorInfoTopic,
                              presenter::design::kCopyrightNoticeTopic};
    for (const auto& table : {presenter::MsgForm::kControls, presenter::InputForm::kControls}) {
        for (const presenter::design::Control& c : table) {
            if (c.helpContext != 0) contexts.insert(c.helpContext);
        }
    }
    return contexts;
}

TEST_F(HelpViewerTest, OurHelpFileHasEveryTopicTheProgramOpens) {
    const QString file = QStringLiteral(ALERTSMITH_SOURCE_HELP_FILE);
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    const std::set<int> contexts = topicsTheProgramOpens();
    for (const int context : contexts) {
        SCOPED_TRACE(context);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, context, {});
        ASSERT_NE(viewer.ownWindow(), nullptr);
        EXPECT_EQ(browser(viewer.ownWindow())->source().fragment(),
                  QStringLiteral("context-%1").arg(context));
    }
    EXPECT_TRUE(messages.calls.empty());
    // The contents and one entry per topic: none left out of the list.
    EXPECT_EQ(topics(viewer.ownWindow())->count(), static_cast<int>(contexts.size()) + 1);
}

}  // namespace

#include "HelpViewerTest.moc"
