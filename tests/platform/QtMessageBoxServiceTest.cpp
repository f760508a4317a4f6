/*
 * Opens message boxes through the Qt service with numeric styles and checks what the user sees and
 * which code comes back. Nearly every test sets up a ModalAnswer first and then calls show(),
 * which blocks; the answer runs inside that call, copies what it needs from the open box into
 * locals and closes it by key or click. The expectations then compare those copies and the
 * returned code. Button sets, defaults and ways out run as parameterised suites over the shared
 * fixture, whose style sheet reverses the stock button order, so a box that left the order to the
 * platform would be caught.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "FakeServices.h"
#include "QtText.h"
#include "ModalAnswer.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"
#include "QtMessageBoxFixture.h"

namespace {

using namespace testing_support;

// Shows a plain QMessageBox without blocking, so it needs no ModalAnswer, and expects its buttons
// out of the Yes, No, Cancel order under the fixture's style sheet.
TEST_F(QtMessageBoxTest, TheLayoutUnderTestReordersStockButtons) {
    // Without this the order tests below would prove nothing.
    QMessageBox stock(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("p"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    stock.show();
    // The helper skips buttons that are not visible and sorts by position, so the box has to be on
    // screen before it is asked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stock));
    EXPECT_NE(captions(buttonsLeftToRight(stock)),
              (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
}

// captions lists the buttons from left to right and codes has the answer of each at the same
// index, so the two lists must be equally long.
struct ButtonSetCase {
    int style;
    QStringList captions;
    std::vector<int> codes;
};

// GoogleTest finds this by the argument's type and uses it to name a failing case; without it the
// parameter would be printed as raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const ButtonSetCase& c, std::ostream* os) { *os << "style " << c.style; }

// Takes the set-up and the service from the message box fixture and adds only the parameter, so
// these cases run under the reversed layout too.
class ButtonSetTest : public QtMessageBoxTest,
                      public ::testing::WithParamInterface<ButtonSetCase> {};

// A click ends the box, so the same style is shown once for each code and button i is clicked in
// round i. For style 2 that makes three boxes, answered by Abort, Retry and Ignore in turn.
TEST_P(ButtonSetTest, ShowsTheSetInOrderAndEachButtonAnswersItsCode) {
    const ButtonSetCase& set = GetParam();
    for (std::size_t i = 0; i < set.codes.size(); ++i) {
        QStringList seen;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            const auto buttons = buttonsLeftToRight(box);
            seen = captions(buttons);
            // If the box shows fewer buttons than the case lists, there is none to click. Hiding
            // the box lets show() return, and the comparison of captions reports the difference.
            if (i < buttons.size())
                QTest::mouseClick(buttons[i], Qt::LeftButton);
            else
                box.hide();
        });
        const int code =
            service.show(u"Choose", set.style, u"Buttons");
        EXPECT_EQ(seen, set.captions) << "style " << set.style;
        EXPECT_EQ(code, set.codes[i]) << "style " << set.style << ", button " << i;
    }
}

// One row for each set from 0 to 5. The last adds 48, 512 and 4096 to set 3, which makes 4659; all
// three are multiples of 16, so the remainder by 16 is still 3 and the same buttons must appear.
INSTANTIATE_TEST_SUITE_P(
    AllSets, ButtonSetTest,
    ::testing::Values(
        ButtonSetCase{0, {"OK"}, {platform::vbOK}},
        ButtonSetCase{1, {"OK", "Cancel"}, {platform::vbOK, platform::vbCancel}},
        ButtonSetCase{2,
                      {"Abort", "Retry", "Ignore"},
                      {platform::vbAbort, platform::vbRetry, platform::vbIgnore}},
        ButtonSetCase{
            3, {"Yes", "No", "Cancel"}, {platform::vbYes, platform::vbNo, platform::vbCancel}},
        ButtonSetCase{4, {"Yes", "No"}, {platform::vbYes, platform::vbNo}},
        ButtonSetCase{5, {"Retry", "Cancel"}, {platform::vbRetry, platform::vbCancel}},
        // Icon, default and modality bits change nothing of the set.
        ButtonSetCase{3 + 48 + 512 + 4096,
                      {"Yes", "No", "Cancel"},
                      {platform::vbYes, platform::vbNo, platform::vbCancel}}));

// focused is the caption expected to hold the focus when the box opens, and enterCode the answer
// when Enter is pressed at once.
struct DefaultCase {
    int style;
    QString focused;
    int enterCode;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "style " << c.style; }

class DefaultButtonTest : public QtMessageBoxTest,
                          public ::testing::WithParamInterface<DefaultCase> {};

// Checks three things that must agree: the button with the keyboard focus, the one marked as
// default, and the one Enter answers with. A box could get one right and miss another, for
// instance by drawing a default button without giving it the focus.
TEST_P(DefaultButtonTest, DefaultButtonHasTheFocusAndEnterChoosesIt) {
    const DefaultCase& c = GetParam();
    QString focused;
    bool isDefault = false;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
        // Gives null when nothing has the focus or when it is not a push button. The locals then
        // keep their starting values, and the expectations below fail.
        auto* button = qobject_cast<QPushButton*>(box.focusWidget());
        if (button != nullptr) {
            focused = QString(button->text()).remove(QLatin1Char('&'));
            isDefault = button->isDefault();
        }
        // Falls back to the box itself when nothing has the focus, so that Enter is still sent to
        // something.
        QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Return);
    });
    const int code = service.show(u"Which?", c.style);
    EXPECT_EQ(focused, c.focused) << "style " << c.style;
    EXPECT_TRUE(isDefault) << "style " << c.style;
    EXPECT_EQ(code, c.enterCode) << "style " << c.style;
}

// Adding 256 asks for the second button and 512 for the third. Style 3 + 32 + 512 is 547: set 3
// with an icon and the third button, Cancel. In 5 + 512 the set has just Retry and Cancel, so
// there is no third button and Retry gets the focus.
INSTANTIATE_TEST_SUITE_P(
    FirstSecondThird, DefaultButtonTest,
    ::testing::Values(DefaultCase{0, "OK", platform::vbOK}, DefaultCase{1, "OK", platform::vbOK},
                      DefaultCase{1 + 256, "Cancel", platform::vbCancel},
                      DefaultCase{2 + 256, "Retry", platform::vbRetry},
                      DefaultCase{2 + 512, "Ignore", platform::vbIgnore},
                      DefaultCase{3 + 512, "Cancel", platform::vbCancel},
                      DefaultCase{3 + 32 + 512, "Cancel", platform::vbCancel},
                      // A default past the last button falls back to the first.
                      DefaultCase{0 + 512, "OK", platform::vbOK},
                      DefaultCase{4 + 512, "Yes", platform::vbYes},
                      DefaultCase{5 + 512, "Retry", platform::vbRetry}));

struct EscapeCase {
    int style;
    std::optional<int> escapeCode;  // empty: Esc and closing are refused
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << "style " << c.style; }

class EscapeTest : public QtMessageBoxTest, public ::testing::WithParamInterface<EscapeCase> {};

// Tries each style twice, once with the Esc key and once by closing the window, since the two
// reach the box by different routes and must agree.
TEST_P(EscapeTest, EscapeAndCloseOnlyWhereTheSetHasAWayOut) {
    const EscapeCase& c = GetParam();
    for (const bool byKey : {true, false}) {
        bool openAfterEscape = false;
        // Only the closing round sets this, so it is checked only there.
        bool closeAccepted = true;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            if (byKey) {
                QTest::keyClick(&box, Qt::Key_Escape);
                openAfterEscape = box.isVisible();
            } else {
                // close() returns false when the box turns the close event down. Visibility is
                // read as well, as a box might refuse and still vanish.
                closeAccepted = box.close();
                openAfterEscape = box.isVisible();
            }
            // A refused box is still answered, by its first button.
            if (box.isVisible()) QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        const int code = service.show(u"Esc?", c.style);
        // With a code given, the box must be gone after Esc or closing and show() must return that
        // code. With none, it must have stayed open.
        if (c.escapeCode) {
            EXPECT_FALSE(openAfterEscape) << "style " << c.style << (byKey ? " Esc" : " close");
            EXPECT_EQ(code, *c.escapeCode) << "style " << c.style << (byKey ? " Esc" : " close");
        } else {
            EXPECT_TRUE(openAfterEscape) << "style " << c.style << (byKey ? " Esc" : " close");
            if (!byKey) {
                EXPECT_FALSE(closeAccepted) << "style " << c.style;
            }
            // The refused box was answered by a click on its first button, so that button's code
            // must come back and not one left over from the refused attempt.
            EXPECT_EQ(code, fakes::FakeMessageBoxService::firstButton(c.style));
        }
    }
}

// A lone OK counts as a way out and gives its own code. Sets 2 and 4 have no Cancel and refuse;
// the 256 in 4 + 256 makes No the default, which must not turn it into a way out.
INSTANTIATE_TEST_SUITE_P(
    AllSets, EscapeTest,
    ::testing::Values(EscapeCase{0, platform::vbOK}, EscapeCase{1 + 256, platform::vbCancel},
                      EscapeCase{2, std::nullopt}, EscapeCase{3, platform::vbCancel},
                      EscapeCase{4 + 256, std::nullopt}, EscapeCase{5, platform::vbCancel}));

// Looks at the window flags of the two sets that refuse Esc: the frame should not offer a close
// button that would do nothing.
TEST_F(QtMessageBoxTest, BoxWithoutWayOutOffersNoCloseButton) {
    for (const int style : {2, 4}) {
        Qt::WindowFlags flags;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            flags = box.windowFlags();
            QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        (void)service.show(u"No way out", style);
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << "style " << style;
    }
}


// Right-aligned text, and right-to-left reading (the whole box mirrored).
TEST_F(QtMessageBoxTest, AlignmentAndReadingOrder) {
    const struct {
        codegen::StyleValue style;
        bool right;  // the text stands at the right edge
        Qt::LayoutDirection direction;
        QStringList captions;  // left to right as shown
    } rows[] = {
        {1, false, Qt::LeftToRight, {"OK", "Cancel"}},
        {1 + 524288, true, Qt::LeftToRight, {"OK", "Cancel"}},
        // Read from right to left, the text starts at the right.
        {1 + 1048576, true, Qt::RightToLeft, {"Cancel", "OK"}},
        {1 + 524288 + 1048576, true, Qt::RightToLeft, {"Cancel", "OK"}},
    };
    for (const auto& r : rows) {
        bool alignedRight = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QStringList seen;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("msgbox_text"))) {
                // Turns the label's alignment into the side the text really stands on. Qt mirrors
                // left and right in a right-to-left widget unless the alignment is marked
                // absolute, so the raw flag alone would mislead. The row with both bits checks
                // that they do not cancel out and send the text back to the left.
                const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(),
                                                                label->alignment());
                alignedRight = a.testFlag(Qt::AlignRight);
            }
            direction = box.layoutDirection();
            seen = captions(buttonsLeftToRight(box));
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        EXPECT_EQ(service.show(u"Right?", r.style, u"T"), platform::vbCancel);
        EXPECT_EQ(alignedRight, r.right) << "style " << r.style;
        EXPECT_EQ(direction, r.direction) << "style " << r.style;
        EXPECT_EQ(seen, r.captions) << "style " << r.style;
    }

}

// A CR LF pair must count as one break before a lone CR is looked at. In "one\r\n\r\ntwo\r" the
// two pairs give two line feeds and the CR at the end gives one more; taking each character for a
// break would give four after "one".
TEST_F(QtMessageBoxTest, PromptBreaksLinesAtCrAndCrLfAndShowsMarkupAsTyped) {
    struct Case {
        QString prompt;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Save changes?", "Save changes?"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\rtwo\rthree", "one\ntwo\nthree"},
        {"one\r\n\r\ntwo\r", "one\n\ntwo\n"},
        {"<b>not bold</b> & \"quoted\"", "<b>not bold</b> & \"quoted\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString labelText;
        // Starts at a value the test does not accept, so a label that is not found fails here even
        // in the row with an empty prompt.
        Qt::TextFormat format = Qt::AutoText;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("msgbox_text"))) {
                labelText = label->text();
                format = label->textFormat();
            }
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(c.prompt.toStdU16String());
        EXPECT_EQ(labelText, c.shown) << c.prompt.toStdString();
        // Plain text is what keeps "<b>" visible. Under AutoText, Qt could take such a prompt for
        // rich text and show it in bold.
        EXPECT_EQ(format, Qt::PlainText) << c.prompt.toStdString();
    }
}

// No title and a title of length zero are treated alike. A single space is a title of its own and
// must not be trimmed away into the default.
TEST_F(QtMessageBoxTest, NoTitleOrAnEmptyOneShowsTheApplicationTitle) {
    const std::vector<std::pair<std::optional<std::u16string>, QString>> cases = {
        {std::nullopt, "VB Alertsmith"},
        {std::u16string(), "VB Alertsmith"},
        {u"Exit Program", "Exit Program"},
        {u" ", " "},
    };
    for (const auto& [title, shown] : cases) {
        QString seen;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            seen = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 0, title);
        EXPECT_EQ(seen, shown);
    }
}

TEST_F(QtMessageBoxTest, IconsAreTheStylesStandardIcons) {
    // The icon is a number and not a set of flags: 48 is the warning icon, not 16 and 32 together,
    // so testing single bits would pick the wrong picture.
    const std::vector<std::pair<int, QStyle::StandardPixmap>> cases = {
        {16, QStyle::SP_MessageBoxCritical},
        {32, QStyle::SP_MessageBoxQuestion},
        {48, QStyle::SP_MessageBoxWarning},
        {64, QStyle::SP_MessageBoxInformation},
    };
    for (const auto& [iconValue, pixmap] : cases) {
        QImage seen;
        QImage expected;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            // Pixmaps cannot be compared with each other, so both sides are turned into images.
            // The expected one is drawn by the box's own style at that style's icon size, which
            // lets the test hold under any style.
            seen = box.iconPixmap().toImage();
            const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
            expected =
                box.style()->standardIcon(pixmap, nullptr, &box).pixmap(size, size).toImage();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 1 + iconValue);
        // Two null images compare equal, so without this check a missing icon could pass if the
        // style had none to offer either.
        EXPECT_FALSE(seen.isNull()) << iconValue;
        EXPECT_EQ(seen, expected) << iconValue;
    }
    // The counterpart without an icon value. This pixmap is null from the start, so if the box
    // never opened it is ModalAnswer that reports it, not the expectation below.
    QPixmap none;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
        none = box.iconPixmap();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    (void)service.show(u"p", 1);
    EXPECT_TRUE(none.isNull());
}

// The test opens no window of its own, so the box has nothing to belong to and blocks the whole
// application for both values. What 4096 changes here is only whether the box stays on top.
TEST_F(QtMessageBoxTest, SystemModalStaysOnTopAndBlocksTheApplication) {
    for (const int modality : {0, 4096}) {
        Qt::WindowFlags flags;
        Qt::WindowModality modal = Qt::NonModal;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            flags = box.windowFlags();
            modal = box.windowModality();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 64 + modality);
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), modality == 4096) << modality;
        EXPECT_EQ(modal, Qt::ApplicationModal) << modality;
    }
}

// show() is given no window here; the box is expected to find the active one and take it as its
// parent.
TEST_F(QtMessageBoxTest, BoxOpensOverTheActiveWindow) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Builder"));
    window.show();
    window.activateWindow();
    // Without an active window there would be no parent to find, so the test stops here if
    // activation does not come about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* parent = nullptr;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
        parent = box.parentWidget();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    (void)service.show(u"p");
    EXPECT_EQ(parent, &window);
}

// The builder is the active window and so becomes the box's parent, while the button stands as a
// second top-level window beside it. An ordinary box blocks the builder alone and the click gets
// through; with 4096 the whole application is blocked and the click is lost.
TEST_F(QtMessageBoxTest, ABoxOverTheWindowLeavesOtherWindowsUsableUnlessSystemModal) {
    QWidget builder;
    builder.setWindowTitle(QStringLiteral("Builder"));
    QPushButton viewerButton(QStringLiteral("Back"));
    viewerButton.setWindowTitle(QStringLiteral("Help"));
    viewerButton.show();
    builder.show();
    builder.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    for (const int modality : {0, 4096}) {
        int clicks = 0;
        // Connected anew in each round because the lambda refers to that round's counter. It is
        // disconnected before the round ends, so no later click can reach a counter that is gone.
        const auto connection =
            QObject::connect(&viewerButton, &QPushButton::clicked, [&clicks] { ++clicks; });
        Qt::WindowModality modal = Qt::NonModal;
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            modal = box.windowModality();
            // Through the window, as the windowing system delivers a click, so
            // that modality applies to it.
            QTest::mouseClick(viewerButton.windowHandle(), Qt::LeftButton, {},
                              viewerButton.rect().center());
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 64 + modality);
        QObject::disconnect(connection);
        EXPECT_EQ(modal, modality == 0 ? Qt::WindowModal : Qt::ApplicationModal) << modality;
        EXPECT_EQ(clicks, modality == 0 ? 1 : 0) << modality;
        // The next box again looks for the active window, so the builder has to be made active
        // once more before the next round.
        builder.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    }
}

}  // namespace

namespace {

using namespace testing_support;

// The box as today's Windows draws it: the icon and the text on a white
// panel, the buttons at the right of a grey band below, a long text broken
// at 278 dialog units.
TEST_F(QtMessageBoxTest, DrawnAsWindowsTenDrawsIt) {
    // Thirty-seven times five characters make 185 with no line break, so every break counted below
    // comes from the box's own wrapping.
    std::u16string prompt;
    for (int i = 0; i < 37; ++i) prompt += u"word ";
    ASSERT_EQ(prompt.size(), 185u);
    // Gathers what the answer measures while the box is open. The flags start false and the
    // numbers at 0, so an answer that stops early leaves values that fail.
    struct Seen {
        QColor panel, band;
        int textLines = 0, textWidth = 0, limit = 0;
        bool iconLeftOfText = false, bandBelowPanel = false, buttonsAtTheRight = false;
        QStringList order;
    } seen;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
        auto* text = box.findChild<QLabel*>(QStringLiteral("msgbox_text"));
        auto* icon = box.findChild<QLabel*>(QStringLiteral("msgbox_icon"));
        // A failed assertion here leaves the lambda and not the test, with the box still open;
        // ModalAnswer's watchdog then hides it after the deadline so that show() returns.
        ASSERT_NE(text, nullptr);
        ASSERT_NE(icon, nullptr);
        // Panel and band are reached as the parents of the text and of the first button, so both
        // must stay the direct parents for the colours and places below to mean anything.
        QWidget* panel = text->parentWidget();
        QWidget* band = box.buttons().front()->parentWidget();
        seen.panel = panel->palette().color(QPalette::Window);
        seen.band = band->palette().color(QPalette::Window);
        const QStringList lines = text->text().split(QLatin1Char('\n'));
        seen.textLines = static_cast<int>(lines.size());
        const QFontMetrics metrics(text->font());
        for (const QString& line : lines)
            seen.textWidth = std::max(seen.textWidth, metrics.horizontalAdvance(line));
        // The average letter width as dialog units count it: the width of all 52 letters, halved
        // and rounded by way of 26. If they measure 364 pixels, 364 / 26 is 14, and (14 + 1) / 2
        // gives 7.
        const int average =
            (metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26 + 1) / 2;
        // One dialog unit across is a quarter of that average. With an average of 7 the limit is
        // 278 * 7 / 4, which is 486 pixels.
        seen.limit = 278 * average / 4;
        seen.iconLeftOfText = icon->geometry().right() < text->geometry().left();
        seen.bandBelowPanel = band->geometry().top() >= panel->geometry().bottom() &&
                              band->width() == box.width() && panel->width() == box.width();
        const auto buttons = buttonsLeftToRight(box);
        seen.order = captions(buttons);
        // The last button must end within 20 pixels of the band's right edge, and the first must
        // start beyond a third of its width. Together they rule out a row that is centred or
        // spread over the whole band.
        seen.buttonsAtTheRight = buttons.back()->geometry().right() > band->width() - 20 &&
                                 buttons.front()->geometry().left() > band->width() / 3;
        // The letter alone answers No, without Alt or Enter, and No is not the default, so vbNo
        // can only come from this key.
        QTest::keyClick(&box, Qt::Key_N);
    });
    EXPECT_EQ(service.show(prompt, 3 + 48, u"Wrap"), platform::vbNo);
    EXPECT_EQ(seen.panel, QColor(Qt::white));
    EXPECT_EQ(seen.band, QColor(0xf0, 0xf0, 0xf0));
    EXPECT_GT(seen.textLines, 1);
    // The widest line must keep within the limit, and the next check wants it to pass half of it,
    // so text broken far too early fails as well.
    EXPECT_LE(seen.textWidth, seen.limit);
    EXPECT_GT(seen.textWidth, seen.limit / 2);  // at most 5/8 of a small screen
    EXPECT_TRUE(seen.iconLeftOfText);
    EXPECT_TRUE(seen.bandBelowPanel);
    EXPECT_TRUE(seen.buttonsAtTheRight);
    EXPECT_EQ(seen.order, (QStringList{"Yes", "No", "Cancel"}));
}

// The keys go to the model: letters with or without Alt, Tab and the arrows
// move the focus, and a shortcut of the program does not take them.
TEST_F(QtMessageBoxTest, LettersTabAndArrowsAnswerAsOnWindows) {
    const struct {
        const char* name;
        int style;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        int code;
    } rows[] = {
        {"a letter", 2, {{Qt::Key_I, Qt::NoModifier}}, platform::vbIgnore},
        {"Alt and a letter", 2, {{Qt::Key_R, Qt::AltModifier}}, platform::vbRetry},
        {"Tab, then Enter", 3, {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
         platform::vbNo},
        {"Shift+Tab, then Space", 3, {{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Space, Qt::NoModifier}},
         platform::vbCancel},
        {"Left, then Enter", 4 + 256, {{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
         platform::vbYes},
        {"Ctrl+Y is no letter", 4, {{Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_N, Qt::NoModifier}},
         platform::vbNo},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int programShortcuts = 0;
        QWidget window;
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_R), &window);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++programShortcuts; });
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
            // Nothing checks here that the box is still open, so in each row only the last key may
            // close it.
            for (const auto& [key, modifiers] : r.keys) QTest::keyClick(box.windowHandle(), key, modifiers);
        });
        EXPECT_EQ(service.show(u"Keys", r.style, u"Keys"), r.code);
        EXPECT_EQ(programShortcuts, 0);
    }
}

}  // namespace
