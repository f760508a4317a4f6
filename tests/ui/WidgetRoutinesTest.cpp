// The routines that place a window and select a field's text, on real widgets.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <vector>

#include "FakeServices.h"
#include "ui/WidgetRoutines.h"

namespace {

// Checks the two routines against real widgets, with a fake desktop supplying the screen's size
// and origin. The centring tests compare the frame's top left corner with worked positions; the
// selection tests look at the selection and then type over it, so a character left unselected
// would survive in the text.
TEST(CenterForm, CentresTheFrameOnTheScreenKeepingItsSize) {
    struct Case {
        QSize screen;
        QSize window;
        QPoint topLeft;
    };
    // Each corner is half of screen minus window: (1280 - 400) / 2 = 440 and (1024 - 300) / 2 =
    // 362. In the second case 1319 / 2 and 679 / 2 drop to 659 and 339.
    const std::vector<Case> cases = {
        {{1280, 1024}, {400, 300}, {440, 362}},
        {{1920, 1080}, {601, 401}, {659, 339}},  // odd halves lose the half pixel
        {{800, 600}, {800, 600}, {0, 0}},
        {{640, 480}, {700, 500}, {-30, -10}},  // larger than the screen: overhangs evenly
    };
    for (const Case& c : cases) {
        fakes::FakeDesktop desktop;
        desktop.screen = {c.screen.width(), c.screen.height()};
        QWidget window;
        window.setFixedSize(c.window);
        // Starts away from every expected corner, so the case that expects (0, 0) cannot pass on
        // an unmoved window.
        window.move(5, 7);
        ui::CenterForm(window, desktop);
        EXPECT_EQ(window.frameGeometry().topLeft(), c.topLeft) << c.window.width();
        EXPECT_EQ(window.size(), c.window);
        // The position has to hold once the window is really on screen, not just while it is
        // hidden.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.frameGeometry().topLeft(), c.topLeft) << "shown, " << c.window.width();
    }
}

// A desktop whose primary screen is not the leftmost or topmost monitor.
class OffsetDesktop : public fakes::FakeDesktop {
public:
    // Only the origin is replaced; the size still comes from the base class's screen field.
    platform::Point screenOrigin() override { return {origin.x(), origin.y()}; }
    QPoint origin;
};

TEST(CenterForm, CentresOnThePrimaryScreenWhereverItLies) {
    // The centred offset is (440, 362) throughout, added to the origin: 1920 + 440 = 2360, 1080 +
    // 362 = 1442, and -1280 + 440 = -840 with -200 + 362 = 162.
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
        ui::CenterForm(window, desktop);
        EXPECT_EQ(window.frameGeometry().topLeft(), topLeft) << origin.x() << "," << origin.y();
        EXPECT_EQ(window.size(), QSize(400, 300));
    }
}

TEST(SelectAllText, SelectsTheWholeTextSoTypingReplacesIt) {
    for (const QString& text : {QStringLiteral("Save changes?"), QStringLiteral("x"), QString()}) {
        QLineEdit line(text);
        line.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&line));
        // Puts the caret inside the text with nothing selected; the minimum keeps it at 0 for the
        // empty text.
        line.setCursorPosition(qMin<int>(1, static_cast<int>(text.size())));
        ui::SelectAllText(&line);
        EXPECT_EQ(line.selectedText(), text);
        // An empty text has no selection, and QLineEdit then reports a start of -1 rather than 0.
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
    // From the start of the first line the selection has to cross the line break to reach the end,
    // at position 10 + 1 + 11 = 22.
    field.moveCursor(QTextCursor::Start);
    ui::SelectAllText(&field);
    EXPECT_EQ(field.textCursor().selectionStart(), 0);
    EXPECT_EQ(field.textCursor().selectionEnd(), field.toPlainText().size());
    QTest::keyClicks(&field, QStringLiteral("new"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("new"));
}

TEST(SelectAllText, IgnoresWhatIsNoTextBox) {
    QWidget other;
    // A plain widget and a null pointer must both be passed over; coming back from the two calls
    // is the whole check.
    ui::SelectAllText(&other);
    ui::SelectAllText(nullptr);
    SUCCEED();
}

}  // namespace
