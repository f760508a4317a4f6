// Hostile help files and pages: nesting that Qt would take far too long (or
// too deep a stack) to lay out, pictures that name a pipe, files in UTF-16.
// Each is refused with a message before layout, or shown without what it may
// not have; none holds the window up.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "FakeServices.h"
#include "QtText.h"
#include "TempFolder.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/HtmlNesting.h"
#include "platform/qt/QtHelpViewer.h"

namespace {

using platform::HelpCommand;

QByteArray nested(const char* open, const char* close, int depth) {
    QByteArray html = "<html><body>";
    for (int i = 0; i < depth; ++i) html += open;
    html += "x";
    for (int i = 0; i < depth; ++i) html += close;
    return html + "</body></html>";
}

TEST(HtmlNesting, CountsWhatNestsAndNothingElse) {
    const struct {
        const char* html;
        int depth;
        int tables;
    } cases[] = {
        {"<p>a</p><p>b</p>", 1, 0},
        {"<div><div><span>a</span></div></div>", 3, 0},
        // End tags left out where HTML allows it, and ones that match nothing.
        {"<p>a<p>b<p>c", 1, 0},
        {"<ul><li>a<li>b<li>c</ul><ul><li>d", 2, 0},
        {"<table><tr><td>a<td>b<tr><td>c</table>", 3, 1},
        {"<dl><dt>a<dd>b<dt>c<dd>d</dl>", 2, 0},
        {"</div></div><b>a</b>", 1, 0},
        // An end tag closes what was left open inside its element.
        {"<div><b><i>a</div><div>b</div>", 3, 0},
        // Elements that hold nothing, written either way.
        {"<p>a<br>b<br/>c<img src=\"x\"><hr><span/></p>", 1, 0},
        // Comments, a document type and ">" in a value; "<" begins a tag even
        // in text, as the toolkit reads it: "< 2</p>" is an element 2 whose
        // tag runs to the next ">", closed by the "/" on the way.
        {"<!DOCTYPE html><!-- <div><div> --><p title=\"a>b\">1 < 2</p>", 1, 0},
        {"<p title=\"a>b\">1</p>", 1, 0},
        // Attributes as the toolkit reads them: an apostrophe inside a plain
        // value is a letter, a single quote after a backslash does not end a
        // quoted one, a blank after "<" is passed over.
        {"<p title=it's><table><tr><td><table><tr><td>x</table></table>", 7, 2},
        {"<p title='a\\'><table><tr><td>x</table></p>", 1, 0},
        {"<p title='it''s'><b>x</b></p>", 2, 0},
        {"< b>x</b><i  class = x >y</i>", 1, 0},
        {"<TABLE><TR><TD><table><tr><td>a</td></tr></table></TD></TR></TABLE>", 6, 2},
    };
    for (const auto& c : cases) {
        const platform::HtmlNesting n = platform::MeasureNesting(QString::fromLatin1(c.html));
        EXPECT_EQ(n.depth, c.depth) << c.html;
        EXPECT_EQ(n.tables, c.tables) << c.html;
    }
}

class HelpViewerHostileTest : public ::testing::Test {
protected:
    HelpViewerHostileTest() { viewer.setMessageBox(&messages); }

    TempFolder dir;
    fakes::FakeMessageBoxService messages;
    platform::QtHelpViewer viewer;
};

// A help file nested past the limits is refused as a whole before any of it is
// laid out; one within them opens.
TEST_F(HelpViewerHostileTest, AHelpFileNestedTooDeepIsRefusedBeforeLayout) {
    const QString tables = QStringLiteral("Its tables are nested more than 10 deep.");
    const QString elements = QStringLiteral("Its elements are nested more than 500 deep.");
    const struct {
        const char* name;
        QByteArray html;
        QString reason;  // empty: it opens
    } cases[] = {
        {"10 tables", nested("<table><tr><td>", "</td></tr></table>", 10), {}},
        {"11 tables", nested("<table><tr><td>", "</td></tr></table>", 11), tables},
        {"20 tables", nested("<table><tr><td>", "</td></tr></table>", 20), tables},
        {"5,000 tables", nested("<table><tr><td>", "</td></tr></table>", 5000), tables},
        // With the html and body elements, 500 in all.
        {"498 divisions", nested("<div>", "</div>", 498), {}},
        {"499 divisions", nested("<div>", "</div>", 499), elements},
        {"100,000 divisions", nested("<div>", "</div>", 100000), elements},
        {"100,000 lists", nested("<ul><li>", "</li></ul>", 100000), elements},
        {"100,000 unclosed lists", nested("<ul><li>", "", 100000), elements},
        // An apostrophe in a plain value is no opening quote.
        {"20 tables behind an apostrophe",
         "<p title=it's>" + nested("<table><tr><td>", "</td></tr></table>", 20), tables},
        {"50,000 lists behind an apostrophe",
         "<p title=it's>" + nested("<ul><li>", "</li></ul>", 50000), elements},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.calls.clear();
        const QString file = dir.write(QStringLiteral("nested.hlp"), c.html);
        viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(messages.calls.empty());
            ASSERT_NE(viewer.ownWindow(), nullptr);
            EXPECT_TRUE(viewer.ownWindow()->isVisible());
            viewer.ownWindow()->hide();
            continue;
        }
        ASSERT_EQ(messages.calls.size(), 1u);
        EXPECT_EQ(messages.calls[0].prompt,
                  QStringLiteral("Cannot show the help file \"%1\".\r%2").arg(file, c.reason));
    }
}

// A page the help file links to is read by the same rule: nested past the
// limits, it says so in the view instead of being laid out.
TEST_F(HelpViewerHostileTest, ALinkedPageNestedTooDeepSaysSoInTheView) {
    dir.write(QStringLiteral("deep.html"), nested("<table><tr><td>", "</td></tr></table>", 24));
    const QString file = dir.write(QStringLiteral("links.hlp"),
                                   "<html><body><p><a href=\"deep.html\">Deep</a></p></body></html>");
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    ASSERT_NE(viewer.ownWindow(), nullptr);
    auto* browser = viewer.ownWindow()->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(browser, nullptr);
    browser->setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("deep.html"))));
    EXPECT_EQ(browser->toPlainText(),
              QStringLiteral("Cannot show \"%1\".\nIts tables are nested more than 10 deep.")
                  .arg(QUrl::fromLocalFile(dir.filePath(QStringLiteral("deep.html")))
                           .toDisplayString()));
}

// Pictures that name a pipe, a device, a folder or nothing readable are left
// out and the page shows; before, the page view opened the name itself and
// waited on the pipe for ever.
TEST_F(HelpViewerHostileTest, PicturesThatNameAPipeOrADeviceAreLeftOut) {
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("red.png"))));
    dir.write(QStringLiteral("broken.png"), "not a picture");
    const QString file = dir.write(
        QStringLiteral("pictures.hlp"),
        "<html><head><link rel=\"stylesheet\" href=\"pipe\"></head><body><p>Pictures</p>"
        "<img src=\"pipe\"><img src=\"/dev/zero\"><img src=\".\"><img src=\"broken.png\">"
        "<img src=\"red.png\"><img src=\"data:image/png;base64,not-base64\"></body></html>");
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    EXPECT_TRUE(messages.calls.empty());
    ASSERT_NE(viewer.ownWindow(), nullptr);
    ASSERT_TRUE(viewer.ownWindow()->isVisible());
    auto* browser = viewer.ownWindow()->findChild<QTextBrowser*>("helpBrowser");
    browser->viewport()->repaint();
    EXPECT_TRUE(browser->toPlainText().startsWith(QStringLiteral("Pictures")));

    QTextDocument* page = browser->document();
    const auto picture = [&](const QString& name) {
        const QVariant resource =
            page->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(dir.filePath(name)));
        return resource.value<QImage>();
    };
    EXPECT_EQ(picture(QStringLiteral("red.png")).pixelColor(1, 1), QColor(Qt::red));
    for (const QString& left : {QStringLiteral("pipe"), QStringLiteral("broken.png")}) {
        const QImage image = picture(left);
        EXPECT_EQ(image.size(), QSize(1, 1)) << left.toStdString();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << left.toStdString();
    }
}

// A help file in UTF-16 with its byte-order mark is HTML like any other.
TEST_F(HelpViewerHostileTest, AUtf16HelpFileWithAByteOrderMarkOpens) {
    const QString html = QStringLiteral(
        "<html><body><h1>Contents</h1><h2><a name=\"context-5\">Copying</a></h2></body></html>");
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        QByteArray data = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : html) {
            const char low = static_cast<char>(c.unicode() & 0xFF);
            const char high = static_cast<char>(c.unicode() >> 8);
            data.append(little ? low : high).append(little ? high : low);
        }
        const QString file = dir.write(QStringLiteral("wide.hlp"), data);
        messages.calls.clear();
        viewer.showHelp(file.toStdU16String(), HelpCommand::Context, 5, {});
        ASSERT_TRUE(messages.calls.empty()) << QString::fromStdU16String(messages.calls[0].prompt).toStdString();
        ASSERT_NE(viewer.ownWindow(), nullptr);
        auto* browser = viewer.ownWindow()->findChild<QTextBrowser*>("helpBrowser");
        EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-5"));
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Copying")));
    }
}

// A page with a long run without blanks wraps anywhere, as the message field
// does (word wrapping would try every place in the run, in time with its
// length squared); a page without one wraps at word boundaries again.
TEST_F(HelpViewerHostileTest, ALongRunWithoutBlanksWrapsAnywhere) {
    const QByteArray run(1 << 20, 'x');
    const QString file = dir.write(
        QStringLiteral("run.hlp"),
        "<html><body><h1>Contents</h1><p>" + run + "</p><a href=\"plain.html\">plain</a></body></html>");
    dir.write(QStringLiteral("plain.html"), "<html><body><p>Words and words.</p></body></html>");
    viewer.showHelp(file.toStdU16String(), HelpCommand::Contents, 0, {});
    ASSERT_TRUE(messages.calls.empty());
    ASSERT_NE(viewer.ownWindow(), nullptr);
    auto* browser = viewer.ownWindow()->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_TRUE(browser->toPlainText().contains(QString(1000, QLatin1Char('x'))));
    browser->setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("plain.html"))));
    EXPECT_EQ(browser->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Words and words.")));
}

}  // namespace
