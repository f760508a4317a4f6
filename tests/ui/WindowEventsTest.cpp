// The window's own events: the menu and F1 reaching the application, Ctrl+A,
// closing, Esc and minimising, and focus that goes away with the window's
// activation rather than to another control.

#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "Prompts.h"
#include "WindowFixture.h"

namespace uitest {
namespace {

void clickMenu(QMenuBar* bar, const QString& name) {
    QAction* action = nullptr;
    for (QAction* a : bar->actions())
        if (a->objectName() == name) action = a;
    ASSERT_NE(action, nullptr) << name.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
}

void clickHelpEntry(ui::frmMsgMain* window, const QString& name) {
    clickMenu(window->menuBar(), QStringLiteral("mnuHelp"));
    auto* help = window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 5000));
    QAction* entry = window->findChild<QAction*>(name);
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, help->actionGeometry(entry).center());
    ASSERT_TRUE(QTest::qWaitFor([help] { return !help->isVisible(); }, 5000));
}

TEST_F(WindowTest, MenuEntriesReachTheApplication) {
    clickMenu(window->menuBar(), QStringLiteral("mnuBugReport"));
    clickHelpEntry(window.get(), QStringLiteral("mnuHelOverview"));
    clickHelpEntry(window.get(), QStringLiteral("mnuHelAuthorInfo"));
    clickHelpEntry(window.get(), QStringLiteral("mnuHelCopyrightNotice"));
    clickHelpEntry(window.get(), QStringLiteral("mnuHelAbout"));
    EXPECT_EQ(shell.calls, (std::vector<QString>{"bugReport", "helpContents", "helpTopic 11",
                                                 "helpTopic 9", "about"}));
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(WindowTest, CtrlAOpensAboutEvenFromATextField) {
    type(QStringLiteral("abc"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("x"));
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shell.calls, (std::vector<QString>{"about", "about"}));
    // The field did not take the keys as select-all: typing appends.
    type(QStringLiteral("y"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(1)"))->text(), QStringLiteral("xy"));
}

TEST_F(WindowTest, F1ShowsTheTopicOfTheControlsThatHaveOne) {
    // Enable the two controls that start disabled.
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    press(Qt::Key_Tab);
    click(QStringLiteral("optPasteSettings(1)"));
    for (const prompts::Topic& c : prompts::kF1Topics) {
        shell.calls.clear();
        find(QString::fromLatin1(c.control))->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focusName(), QString::fromLatin1(c.control));
        press(Qt::Key_F1);
        const std::vector<QString> expected =
            c.topic ? std::vector<QString>{QStringLiteral("helpTopic %1").arg(c.topic)}
                    : std::vector<QString>{};
        EXPECT_EQ(shell.calls, expected) << c.control;
    }
}

TEST_F(WindowTest, WithoutShellActionsTheMenuDoesNothing) {
    window->setShellActions(nullptr);
    clickMenu(window->menuBar(), QStringLiteral("mnuExitProgram"));
    press(Qt::Key_A, Qt::ControlModifier);
    find(QStringLiteral("cmdShow"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(WindowTest, ExitClosesOnlyWhenConfirmed) {
    QSignalSpy unloaded(window.get(), &ui::frmMsgMain::unloaded);
    clickMenu(window->menuBar(), QStringLiteral("mnuExitProgram"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(unloaded.count(), 0);
    shell.exitAnswer = true;
    clickMenu(window->menuBar(), QStringLiteral("mnuExitProgram"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(shell.calls, (std::vector<QString>{"confirmExit", "confirmExit"}));
}

TEST_F(WindowTest, TheWindowsOwnCloseUnloadsWithoutAsking) {
    QSignalSpy unloaded(window.get(), &ui::frmMsgMain::unloaded);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_TRUE(shell.calls.empty());
}

// Esc and minimising.
TEST_F(WindowTest, EscMinimisesOnlyWhenAsked) {
    click(QStringLiteral("chkESCMinimize"));  // cleared
    click(QStringLiteral("txtSetting(1)"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(fakes.clipboard.texts.empty());

    click(QStringLiteral("chkESCMinimize"));  // set again
    click(QStringLiteral("txtSetting(1)"));
    type(QStringLiteral("Title"));
    // Watched on the field itself, after the window has previewed the key.
    struct EscSeen : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ++count;
            return false;
        }
    } seen;
    find(QStringLiteral("txtSetting(1)"))->installEventFilter(&seen);
    press(Qt::Key_Escape);
    find(QStringLiteral("txtSetting(1)"))->removeEventFilter(&seen);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(seen.count, 1);  // the window did not consume the key
    // Auto copy is set: the declaration, with the title not yet left, is copied once.
    EXPECT_EQ(fakes.clipboard.texts, std::vector<std::u16string>{u"msgbox \"\", 0,\"Title\""});
    EXPECT_TRUE(fakes.messageBox.calls.empty());  // no confirmation unless asked for
    // The field received the key too: Esc left its text alone.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(1)"))->text(), QStringLiteral("Title"));
}

TEST_F(WindowTest, MinimisingCopiesEachTimeRestoringNever) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Hello"));
    click(QStringLiteral("chkAfterPaste"));
    window->showMinimized();
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);  // with its confirmation
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Paste Declaration"));
    // The platform reporting the minimised state once more is no new minimising.
    QWindowStateChangeEvent again(Qt::WindowMinimized);
    QApplication::sendEvent(window.get(), &again);
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    QCoreApplication::processEvents();
    // Shown again while still inactive, as a window manager may say on its
    // way to the minimise: still the same minimise.
    window->showNormal();
    QCoreApplication::processEvents();
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    // The user brings the window back and it is active again (a minimised
    // window has lost the keyboard to another): the next minimise copies.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window->showNormal();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.clipboard.texts.size(), 2u);
    EXPECT_EQ(fakes.clipboard.texts.back(), QStringLiteral("msgbox \"Hello\", 0,\"\""));
}

// A window manager that refuses the minimise (sway's XWayland) leaves the
// window shown while Qt takes it for minimised. Esc then still asks for the
// minimise again and copies again, once per Esc.
TEST_F(WindowTest, EscAfterARefusedMinimiseAsksAgainAndCopiesAgain) {
    struct Minimises : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::WindowStateChange &&
                static_cast<QWidget*>(watched)->isMinimized())
                ++count;
            return false;
        }
    } asked;
    window->installEventFilter(&asked);
    click(QStringLiteral("txtSetting(0)"));
    type(QStringLiteral("One"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->isMinimized());
    // Refused: the window is still there and the user goes on typing into it.
    type(QStringLiteral(" two"));
    press(Qt::Key_Escape);
    window->removeEventFilter(&asked);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(asked.count, 2);
    EXPECT_EQ(fakes.clipboard.texts, (std::vector<std::u16string>{u"msgbox \"One\", 0,\"\"",
                                                                  u"msgbox \"One two\", 0,\"\""}));
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(WindowTest, MinimisingWithAutoCopyClearCopiesNothing) {
    click(QStringLiteral("chkAutoPaste"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->isMinimized());
    window->showMinimized();
    EXPECT_TRUE(fakes.clipboard.texts.empty());
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// While a real modal box is open the window is inactive: the field's focus
// goes and comes back, which is no LostFocus and no GotFocus.
void openRealBoxAndCloseIt(QWidget* over, int* focusOuts) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Box"), QStringLiteral("Open"),
                    QMessageBox::Ok, over);
    // Watched at the application, as the window itself watches focus.
    struct Watch : QObject {
        QWidget* field;
        int* count;
        Watch(QWidget* f, int* c) : field(f), count(c) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == field && e->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason)
                ++*count;
            return false;
        }
    } watch(QApplication::focusWidget(), focusOuts);
    qApp->installEventFilter(&watch);
    QTimer poll;
    QDeadlineTimer deadline(5000);
    QObject::connect(&poll, &QTimer::timeout, &box, [&box, &deadline] {
        if (box.isActiveWindow() || deadline.hasExpired()) box.accept();
    });
    poll.start(1);
    box.exec();
    qApp->removeEventFilter(&watch);
    // The window manager gives the window back its activation (offscreen
    // has none to do it).
    over->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(over));
}

TEST_F(WindowTest, ARefusedHelpContextReportsItselfOnceWhileRealBoxesOpenAndClose) {
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("/doc/gone.hlp"));
    press(Qt::Key_Tab);
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("40000"));
    int focusOuts = 0;
    fakes.messageBox.onShow = [&](const fakes::MessageBoxCall&) {
        openRealBoxAndCloseIt(window.get(), &focusOuts);
    };
    fakes.messageBox.answers = {platform::vbOK, platform::vbNo};
    // Copy Code by its access key: the focus stays in the field while the
    // "Invalid Help Context" and "Help File Missing" boxes come and go.
    press(Qt::Key_C, Qt::AltModifier);
    QCoreApplication::processEvents();

    ASSERT_GE(focusOuts, 1) << "the real box took no focus from the field";
    QStringList titles;
    for (const auto& call : fakes.messageBox.calls)
        titles << toQ(call.title.value_or(std::u16string()));
    EXPECT_EQ(titles, (QStringList{"Invalid Help Context", "Help File Missing"}));
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return focusName() == QStringLiteral("txtSetting(3)"); }, 5000));
}

TEST_F(WindowTest, TheMessageIsNotTakenWhenTheWindowIsMerelyDeactivated) {
    // A dialog of another part of the program opens over the window while
    // the message field has the focus: no LostFocus, so no MsgPrompt yet.
    type(QStringLiteral("Draft"));
    int focusOuts = 0;
    openRealBoxAndCloseIt(window.get(), &focusOuts);
    ASSERT_GE(focusOuts, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return focusName() == QStringLiteral("txtSetting(0)"); }, 5000));
    EXPECT_TRUE(setting.MsgPrompt.empty());
    // The field kept its caret: the return of the focus selected nothing,
    // so typing goes on at the end.
    type(QStringLiteral(" two"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgPrompt, u"Draft two");
}

// Alt pressed alone puts the menu bar in keyboard mode; Esc leaves it. The
// focus goes to the menu bar and back, which is no move between controls,
// and the Esc that leaves the menu is not the window's.
class MenuKeyboardModeTest : public WindowTest {
protected:
    void tapAltThenEsc() {
        press(Qt::Key_Alt);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->menuBar()->hasFocus(); }, 5000));
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        ASSERT_FALSE(window->menuBar()->hasFocus());
    }
};

TEST_F(MenuKeyboardModeTest, LeavesTheFieldItsCaretAndDoesNotMinimise) {
    type(QStringLiteral("Draft"));
    tapAltThenEsc();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(fakes.clipboard.texts.empty());
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(0)"));
    EXPECT_TRUE(setting.MsgPrompt.empty());  // no LostFocus
    type(QStringLiteral(" two"));            // no GotFocus: the text is not selected
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgPrompt, u"Draft two");
}

TEST_F(MenuKeyboardModeTest, ARefusedHelpContextIsNotReportedForAVisitToTheMenu) {
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    press(Qt::Key_Tab);
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("40000"));
    tapAltThenEsc();
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    // Leaving the field for another control still reports it.
    press(Qt::Key_Tab);
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
}

}  // namespace
}  // namespace uitest
