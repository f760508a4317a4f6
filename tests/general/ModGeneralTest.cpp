#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <stdexcept>

#include "FakeServices.h"
#include "general/modGeneral.h"

namespace {

TEST(GetFileTitle, IsWhatFollowsTheLastSeparator) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"c:\\help\\app.hlp", "app.hlp"},
        {"app.hlp", "app.hlp"},
        {"c:\\help\\", ""},
        {"", ""},
        {"/opt/alertsmith/alertsmith.hlp", "alertsmith.hlp"},
        {"/opt/alertsmith/", ""},
        {"/", ""},
        {"\\", ""},
        {"relative/dir\\mixed.HLP", "mixed.HLP"},
        {"c:\\help/mixed/app.hlp", "app.hlp"},
        {"c:app.hlp", "c:app.hlp"},
        {"dir/ name with blanks ", " name with blanks "},
        {"dir/*.hlp", "*.hlp"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(general::GetFileTitle(path), title) << path.toStdString();
}

TEST(NumericKeyOnly, LetsDigitsEnterAndBackspaceThroughAndBeepsAtTheRest) {
    const std::vector<std::pair<int, int>> cases = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {13, 13}, {8, 8},      {'a', 0},
        {'A', 0},   {'/', 0},   {':', 0},   {'-', 0}, {'+', 0},    {' ', 0},
        {'.', 0},   {10, 0},    {9, 0},     {27, 0},  {0x0660, 0},  // Arabic-Indic zero
    };
    for (const auto& [key, kept] : cases) {
        fakes::FakeDesktop desktop;
        EXPECT_EQ(general::NumericKeyOnly(key, desktop), kept) << "key " << key;
        EXPECT_EQ(desktop.beeps, kept == 0 ? 1 : 0) << "key " << key;
    }
}

// A file system whose look-up fails the way a drive without a medium would.
class FailingFileSystem : public platform::FileSystem {
public:
    std::optional<QString> listFile(const QString&) override {
        throw std::runtime_error("not ready");
    }
    std::optional<QDateTime> lastModified(const QString&) override { return std::nullopt; }
};

TEST(FileExists, OnlyTheExactNameOfAListedFileExists) {
    fakes::FakeFileSystem files;
    files.addFile("/help/app.hlp", "app.hlp");
    files.addFile("c:\\help\\app.hlp", "app.hlp");
    files.addFile("/help/App.hlp", "app.hlp");  // listed under another case: another file
    files.addFile("/help/*.hlp", "app.hlp");    // would match, but a pattern names no file
    files.addFile("/help/app.hl?", "app.hlp");
    files.addFile("/help/", "app.hlp");
    struct Case {
        QString path;
        bool exists;
    };
    const std::vector<Case> cases = {
        {"/help/app.hlp", true},
        {"c:\\help\\app.hlp", true},
        {"/help/App.hlp", false},
        {"/help/*.hlp", false},
        {"/help/app.hl?", false},
        {"/help/", false},
        {"/help/none.hlp", false},
        {"/help", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(general::FileExists(c.path, files), c.exists) << c.path.toStdString();
    // Patterns are refused before the file system is asked.
    EXPECT_EQ(std::count(files.listed.begin(), files.listed.end(), QStringLiteral("/help/*.hlp")),
              0);
}

TEST(FileExists, AFailingLookUpMeansNoFile) {
    FailingFileSystem files;
    EXPECT_FALSE(general::FileExists(QStringLiteral("e:\\help\\app.hlp"), files));
}

TEST(CenterForm, CentresTheFrameOnTheScreenKeepingItsSize) {
    struct Case {
        QSize screen;
        QSize window;
        QPoint topLeft;
    };
    const std::vector<Case> cases = {
        {{1280, 1024}, {400, 300}, {440, 362}},
        {{1920, 1080}, {601, 401}, {659, 339}},  // odd halves lose the half pixel
        {{800, 600}, {800, 600}, {0, 0}},
        {{640, 480}, {700, 500}, {-30, -10}},  // larger than the screen: overhangs evenly
    };
    for (const Case& c : cases) {
        fakes::FakeDesktop desktop;
        desktop.screen = c.screen;
        QWidget window;
        window.setFixedSize(c.window);
        window.move(5, 7);
        general::CenterForm(window, desktop);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.topLeft) << c.window.width();
        EXPECT_EQ(window.size(), c.window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.frameGeometry().topLeft(), c.topLeft) << "shown, " << c.window.width();
    }
}

// A desktop whose primary screen is not the leftmost or topmost monitor.
class OffsetDesktop : public fakes::FakeDesktop {
public:
    QPoint screenOrigin() override { return origin; }
    QPoint origin;
};

TEST(CenterForm, CentresOnThePrimaryScreenWhereverItLies) {
    const std::vector<std::pair<QPoint, QPoint>> cases = {
        {{1920, 0}, {2360, 362}},  // a second monitor on the left
        {{0, 1080}, {440, 1442}},  // one above
        {{-1280, -200}, {-840, 162}},
    };
    for (const auto& [origin, topLeft] : cases) {
        OffsetDesktop desktop;
        desktop.screen = {1280, 1024};
        desktop.origin = origin;
        QWidget window;
        window.setFixedSize(400, 300);
        general::CenterForm(window, desktop);
        EXPECT_EQ(window.frameGeometry().topLeft(), topLeft) << origin.x() << "," << origin.y();
        EXPECT_EQ(window.size(), QSize(400, 300));
    }
}

TEST(SelectAllText, SelectsTheWholeTextSoTypingReplacesIt) {
    for (const QString& text : {QStringLiteral("Save changes?"), QStringLiteral("x"), QString()}) {
        QLineEdit line(text);
        line.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&line));
        line.setCursorPosition(qMin<int>(1, static_cast<int>(text.size())));
        general::SelectAllText(&line);
        EXPECT_EQ(line.selectedText(), text);
        if (!text.isEmpty()) {
            EXPECT_EQ(line.selectionStart(), 0);
        }
        QTest::keyClicks(&line, QStringLiteral("42"));
        EXPECT_EQ(line.text(), QStringLiteral("42")) << text.toStdString();
    }
}

TEST(SelectAllText, SelectsEveryLineOfAMultiLineField) {
    QPlainTextEdit field(QStringLiteral("first line\nsecond line"));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.moveCursor(QTextCursor::Start);
    general::SelectAllText(&field);
    EXPECT_EQ(field.textCursor().selectionStart(), 0);
    EXPECT_EQ(field.textCursor().selectionEnd(), field.toPlainText().size());
    QTest::keyClicks(&field, QStringLiteral("new"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("new"));
}

TEST(SelectAllText, IgnoresWhatIsNoTextBox) {
    QWidget other;
    general::SelectAllText(&other);
    general::SelectAllText(nullptr);
    SUCCEED();
}

}  // namespace
