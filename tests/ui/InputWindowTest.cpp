// The InputBox Builder as a user drives it: keys and clicks on the real Qt
// window, built from its own design by the builder window's machinery, over
// fake services; what the user gets is the clipboard's exact text, the boxes
// and where the focus goes.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "FakeInputBoxService.h"
#include "WindowFixture.h"
#include "platform/qt/QtConvert.h"
#include "ui/frmInputMain.h"

namespace uitest {
namespace {

// Drives a real, active InputBox Builder window with simulated keys and clicks, then reads the
// outcome from the fakes the window was given. Each test gets a fresh window, so edits, clipboard
// texts and recorded calls don't carry over from one test to the next. Input enters through the
// focused control or a named button, and results come back as clipboard text, recorded message
// boxes, shown input boxes or shell calls. Several tests type straight away, relying on the prompt
// field having the focus when the window opens.
class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<ui::frmInputMain>(fakes.services(), inputBox);
        window->setShellActions(&shell);
        window->show();
        window->activateWindow();
        // Key presses depend on the focus, so the test stops here if the window does not become
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window goes first, while the services, input box and shell it was given still exist.
    void TearDown() override { window.reset(); }

    template <class T = QWidget>
    T* find(const QString& name) const {
        return findControl<T>(*window, name);
    }
    void click(const QString& name) const { clickControl(*window, name); }
    // An unset clipboard reads as "(none)", which keeps it distinct from a copied empty text.
    QString clipboard() const { return toQ(fakes.clipboard.current().value_or(u"(none)")); }

    fakes::FakeServices fakes;
    fakes::FakeInputBoxService inputBox;
    FakeShell shell;
    std::unique_ptr<ui::frmInputMain> window;
};

TEST_F(InputWindowTest, IsTheInputBoxBuilderBuiltFromItsDesign) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmInputMain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("InputBox Builder"));
    QStringList bar;
    for (QAction* action : window->menuBar()->actions()) bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&Exit Program!", "E&xtras", "&Help"}));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtInput(7)"))->text(), QStringLiteral("strInput"));
    EXPECT_EQ(focusName(), QStringLiteral("txtInput(0)"));
}

TEST_F(InputWindowTest, TabWalksTheWindowInItsOrderAndShiftTabBack) {
    const QStringList order{"txtInput(0)", "txtInput(1)",    "txtInput(2)",  "txtInput(3)",
                            "txtInput(4)", "txtInput(5)",    "cmdBrowse",    "txtInput(6)",
                            "txtInput(7)", "cmdShow",        "cmdPaste",     "cmdReset",
                            "chkESCMinimize", "chkAutoPaste", "chkAfterPaste", "txtInput(0)"};
    QStringList walked{focusName()};
    // Sixteen names need fifteen Tabs; the last one wraps from chkAfterPaste to the first field,
    // from where Shift+Tab must lead back.
    for (int i = 1; i < order.size(); ++i) {
        press(Qt::Key_Tab);
        walked << focusName();
    }
    EXPECT_EQ(walked, order);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), QStringLiteral("chkAfterPaste"));
}

TEST_F(InputWindowTest, AltAndALabelsLetterGoesToItsField) {
    const struct {
        Qt::Key key;
        const char* focus;
    } cases[] = {
        {Qt::Key_T, "txtInput(1)"}, {Qt::Key_D, "txtInput(2)"}, {Qt::Key_L, "txtInput(3)"},
        {Qt::Key_Y, "txtInput(4)"}, {Qt::Key_F, "txtInput(5)"}, {Qt::Key_O, "txtInput(6)"},
        {Qt::Key_N, "txtInput(7)"}, {Qt::Key_P, "txtInput(0)"},
    };
    // P comes last because the prompt field has the focus at the start; after N has moved it away,
    // a return to txtInput(0) proves the key works.
    for (const auto& c : cases) {
        press(c.key, Qt::AltModifier);
        EXPECT_EQ(focusName(), QLatin1String(c.focus));
    }
}

TEST_F(InputWindowTest, CopyCodePutsTheExactLineOnTheClipboardByMouseAndByItsKey) {
    type(QStringLiteral("Your name?"));
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("Greeting"));
    press(Qt::Key_D, Qt::AltModifier);
    type(QStringLiteral("Bob"));
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(), QStringLiteral("strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")"));
    // The title emptied, the variable renamed, a position typed: Alt+C copies anew.
    press(Qt::Key_T, Qt::AltModifier);
    // One Delete empties the whole title, since arriving by Alt+letter selects the field's text;
    // the same selection lets "strName" replace "strInput" below.
    press(Qt::Key_Delete);
    press(Qt::Key_N, Qt::AltModifier);
    type(QStringLiteral("strName"));
    press(Qt::Key_Y, Qt::AltModifier);
    type(QStringLiteral("1x2"));  // the letter does not go in
    press(Qt::Key_C, Qt::AltModifier);
    // The emptied title and the untouched txtInput(3) each leave a bare comma, so the later
    // arguments keep their places; "1x2" arrives as 12.
    EXPECT_EQ(clipboard(), QStringLiteral("strName = InputBox(\"Your name?\", , \"Bob\", , 12)"));
    EXPECT_EQ(fakes.desktop.beeps, 1);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(InputWindowTest, ARefusedVariableIsToldInABoxAndNothingIsCopied) {
    type(QStringLiteral("Q"));
    press(Qt::Key_N, Qt::AltModifier);
    type(QStringLiteral("Dim"));
    press(Qt::Key_C, Qt::AltModifier);
    // Must be an ASSERT, because the next lines index the first call.
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, u"InputBox Builder");
    EXPECT_EQ(fakes.messageBox.calls[0].style, 48);
    // Compares the optional itself: no text at all may have been set, not even an empty one.
    EXPECT_EQ(fakes.clipboard.current(), std::nullopt);
}

TEST_F(InputWindowTest, ViewInputBoxShowsTheBoxOverTheWindow) {
    type(QStringLiteral("Your name?"));
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(inputBox.shown.size(), 1u);
    EXPECT_EQ(inputBox.shown[0].InputPrompt, u"Your name?");
    EXPECT_EQ(inputBox.parents[0], platform::handleOf(window.get()));
}

TEST_F(InputWindowTest, F1OpensEachControlsTopic) {
    const struct {
        const char* control;
        const char* topic;
    } cases[] = {{"txtInput(0)", "helpTopic 20"}, {"txtInput(4)", "helpTopic 21"},
                 {"txtInput(6)", "helpTopic 22"}, {"txtInput(7)", "helpTopic 23"},
                 {"cmdPaste", "helpTopic 24"}};
    for (const auto& c : cases) {
        // Cleared on each round so that the comparison sees just the call made by this F1.
        shell.calls.clear();
        find(QLatin1String(c.control))->setFocus(Qt::TabFocusReason);
        press(Qt::Key_F1);
        EXPECT_EQ(shell.calls, std::vector<QString>{QLatin1String(c.topic)}) << c.control;
    }
}

TEST_F(InputWindowTest, EscMinimisesAndCopies) {
    type(QStringLiteral("Q"));
    press(Qt::Key_Escape);
    // Minimising may take effect only after some events are processed, so it is polled for up to
    // five seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->isMinimized(); }, 5000));
    EXPECT_EQ(clipboard(), QStringLiteral("strInput = InputBox(\"Q\")"));
    // One Escape makes one copy, not a repeated one.
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
}

TEST_F(InputWindowTest, TheMenusReachTheApplication) {
    press(Qt::Key_A, Qt::ControlModifier);
    // The answer has to be in place before Alt+E, which asks confirmExit and closes the window on
    // a yes.
    shell.exitAnswer = true;
    press(Qt::Key_E, Qt::AltModifier);  // no opener: the window closes itself
    EXPECT_EQ(shell.calls, (std::vector<QString>{"about", "confirmExit"}));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 5000));
}

}  // namespace
}  // namespace uitest
