/*
 * Runs the real builder window through app::Main and acts on it with keys, clicks and triggered
 * actions. Each test passes a body to run(), which calls it from the running hook once the window
 * is up and then closes the window so that Main can return. The window writes to the shared
 * setting, while the fakes record boxes, help calls and copied text for the test to compare.
 * Failures met inside a body leave only that body, so results that matter are checked again, or
 * first, after run().
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "FakeServices.h"
#include "Prompts.h"
#include "QtText.h"
#include "app/ShellApplication.h"
#include "app/modMain.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"
#include "tests/platform/ModalAnswer.h"
#include "ui/frmMsgMain.h"

// The shell and the real builder window together, started through Main and
// driven the way a user drives them.
namespace {

using platform::HelpCommand;

// Gives null if the running application object is not a ShellApplication, so the test program has
// to create one.
app::ShellApplication* shellApplication() {
    return qobject_cast<app::ShellApplication*>(QCoreApplication::instance());
}

// Searches the window's descendants by object name and by type, so a name found on another class
// counts as missing. The failure is recorded without stopping the caller, which then receives
// null.
template <typename T>
T* control(ui::frmMsgMain& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Waits, for a bounded time, until `done` holds.
bool waitFor(const std::function<bool()>& done) {
    // The limit is about ten seconds. The condition is tested again after the loop, so a change
    // made by the last batch of events is not lost.
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class WindowShellTest : public ::testing::Test {
protected:
    // Starts the program, runs `body` with the window up, and closes the window
    // afterwards if it is still open. Returns Main's exit status.
    int run(const std::function<void(ui::frmMsgMain&)>& body) { return run(services, body); }
    // The same over `with` in place of the fakes.
    int run(const platform::Services& with, const std::function<void(ui::frmMsgMain&)>& body) {
        // The hook captures by reference, which holds because Main calls it before this function
        // returns.
        app::StartupHooks hooks;
        hooks.running = [&](ui::frmMsgMain& window) {
            window.activateWindow();
            // The result is not asserted: the body runs even when the window did not become active
            // within the time limit.
            waitFor([&] { return QApplication::activeWindow() == &window; });
            body(window);
            // An ASSERT that fails in the body returns to this point, so the window is still
            // closed and Main can end. A body that has already closed the window skips this.
            if (window.isVisible()) window.close();
        };
        return app::Main(setting, with, shellApplication(), hooks);
    }

    // Types `text` into the message field and moves on, as a user fills it in.
    void typeMessage(ui::frmMsgMain& window, const QString& text) {
        auto* message = control<QPlainTextEdit>(window, "txtSetting(0)");
        message->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(message, text);
        // The texts compared later hold no tab character, so this key has to leave the field
        // rather than be typed into it.
        QTest::keyClick(message, Qt::Key_Tab);
    }

    // Opens the Help menu with Alt+H and picks an entry by its access key.
    void chooseFromHelpMenu(ui::frmMsgMain& window, Qt::Key accessKey) {
        QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
        // The menu must be up before the access key is sent, because that key goes to the popup
        // and not to the window. A timeout leaves only this helper, and the calling body carries
        // on.
        ASSERT_TRUE(
            waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        QTest::keyClick(QApplication::activePopupWidget(), accessKey);
    }

    fakes::FakeServices fakes;
    // Initialised from fakes, so the order of these two members matters.
    platform::Services services = fakes.services();
    codegen::MsgboxSetting setting;
};

TEST_F(WindowShellTest, StartsCentredWithTheCopyStyleInStep) {
    // The middle of this screen is 800 by 600, the point the frame's centre is compared with
    // below.
    fakes.desktop.screen = {1600, 1200};
    EXPECT_EQ(run([&](ui::frmMsgMain& window) {
                  // Centred before it is shown, when the frame the window system
                  // adds is not known yet: off by at most half that frame.
                  const QRect frame = window.frameGeometry();
                  const QRect client = window.geometry();
                  // Half of what the frame adds to the client area, plus one pixel for rounding. A
                  // frame 8 pixels wider than its client gives 8 / 2 + 1, so the centre may be 5
                  // pixels off.
                  const double slackX = (frame.width() - client.width()) / 2.0 + 1;
                  const double slackY = (frame.height() - client.height()) / 2.0 + 1;
                  EXPECT_NEAR(frame.left() + frame.width() / 2.0, 800, slackX);
                  EXPECT_NEAR(frame.top() + frame.height() / 2.0, 600, slackY);
                  EXPECT_EQ(setting.CopyNumber, codegen::kTrue);
                  EXPECT_TRUE(control<QAbstractButton>(window, "optPasteSettings(0)")->isChecked());
                  // The check box starts disabled because optPasteSettings(0) is chosen; the F1
                  // test enables it by choosing optPasteSettings(1).
                  EXPECT_FALSE(control<QWidget>(window, "chkOmitDefault")->isEnabled());
              }),
              0);
}

TEST_F(WindowShellTest, ExitAnsweredOkEndsTheProgram) {
    // The answer is queued before the program starts, since the question is asked and answered
    // within the key press handling.
    fakes.messageBox.answers = {platform::vbOK};
    bool closedByExit = false;
    EXPECT_EQ(run([&](ui::frmMsgMain& window) {
                  typeMessage(window, QStringLiteral("Unsaved words"));
                  QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
                  // Waiting here, before run() gets its turn to close the window, shows that Exit
                  // closed it and not the helper.
                  closedByExit = waitFor([&] { return !window.isVisible(); });
              }),
              0);
    EXPECT_TRUE(closedByExit);
    // The count is asserted first so that indexing the first call is valid.
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, QStringLiteral("Exit this program?"));
    EXPECT_EQ(fakes.messageBox.calls[0].style, 33);
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Exit Program"));
}

TEST_F(WindowShellTest, ExitAnsweredCancelChangesNothing) {
    fakes.messageBox.answers = {platform::vbCancel};
    run([&](ui::frmMsgMain& window) {
        typeMessage(window, QStringLiteral("Keep me"));
        QTest::mouseClick(control<QAbstractButton>(window, "optIcon(2)"), Qt::LeftButton);
        // Taken after the typing and the icon click, so the comparison covers both changes and any
        // trace left by the cancelled exit.
        const codegen::MsgboxSetting before = setting;

        QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] { return !fakes.messageBox.calls.empty(); }));
        // One more round of events gives a close that was merely queued the chance to happen
        // before the window is checked.
        QCoreApplication::processEvents();

        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(setting, before);
        EXPECT_EQ(control<QPlainTextEdit>(window, "txtSetting(0)")->toPlainText(),
                  QStringLiteral("Keep me"));
        EXPECT_TRUE(control<QAbstractButton>(window, "optIcon(2)")->isChecked());
    });
    // Counted after run() has closed the window, so it also shows that this close asked no second
    // question.
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
}

TEST_F(WindowShellTest, TheWindowsOwnCloseEndsWithoutAsking) {
    bool closed = false;
    EXPECT_EQ(run([&](ui::frmMsgMain& window) {
                  window.close();
                  // Noted inside the body, because the window is handed out just for the length of
                  // the hook.
                  closed = !window.isVisible();
              }),
              0);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(WindowShellTest, TheHelpMenuOpensTheHelpFileAtTheContentsAndItsTopics) {
    run([&](ui::frmMsgMain& window) {
        // Contents is picked between two topics, so a topic left over from the call before would
        // show up in the recorded commands.
        chooseFromHelpMenu(window, Qt::Key_N);  // Copyright Notice
        chooseFromHelpMenu(window, Qt::Key_C);  // Contents, after a topic
        chooseFromHelpMenu(window, Qt::Key_U);  // Author Information
        // The outcome is ignored here because the number of calls is asserted after run(), where a
        // missing call stops the test before the loop indexes the list.
        waitFor([&] { return fakes.help.calls.size() >= 3; });
    });
    const std::vector<std::pair<HelpCommand, std::int32_t>> expected = {
        {HelpCommand::Context, 9}, {HelpCommand::Contents, 0}, {HelpCommand::Context, 11}};
    ASSERT_EQ(fakes.help.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fakes.help.calls[i].helpFile, QStringLiteral("/opt/alertsmith/alertsmith.hlp"));
        EXPECT_EQ(fakes.help.calls[i].command, expected[i].first);
        // The number is compared for Context alone; the 0 beside Contents just fills the pair.
        if (expected[i].first == HelpCommand::Context) {
            EXPECT_EQ(fakes.help.calls[i].context, expected[i].second);
        }
    }
}

// Each menu command by its action: the box it shows, and nothing changed on the window.
TEST_F(WindowShellTest, TheInformationCommandsShowTheirBoxesAndChangeNothing) {
    // About needs the date of the executable. Without this entry it ends in a "File not found(53)"
    // message, as the test of the failed About shows.
    fakes.files.addFile(fakes.appInfo.executable, u"alertsmith",
                        platform::DateTime{2026, 3, 3, 12, 0, 0});
    const struct {
        const char* action;
        QString title;
    } cases[] = {{"mnuHelAbout", QStringLiteral("About...")},
                 {"mnuBugReport", QStringLiteral("Bug Report")}};
    run([&](ui::frmMsgMain& window) {
        typeMessage(window, QStringLiteral("Typed"));
        const codegen::MsgboxSetting before = setting;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.action);
            // Emptied for each case, so exactly one call afterwards belongs to the command just
            // triggered.
            fakes.messageBox.calls.clear();
            // Triggering the action directly runs the command without opening a menu, so this test
            // does not depend on access keys.
            control<QAction>(window, c.action)->trigger();
            ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
            EXPECT_EQ(fakes.messageBox.calls[0].style, 64);
            EXPECT_EQ(fakes.messageBox.calls[0].title, c.title);
            EXPECT_EQ(setting, before);
            EXPECT_EQ(control<QPlainTextEdit>(window, "txtSetting(0)")->toPlainText(),
                      QStringLiteral("Typed"));
        }
    });
}

// Ctrl+C on the real boxes the window shows: the trial box of Default Button
// (its prompt keeps its blanks) and the program's own Bug Report box. The box
// stays open, and the button then clicked answers it as ever.
TEST_F(WindowShellTest, CtrlCOnTheRealBoxesCopiesTheirTextAndTheyStillAnswer) {
    // The boxes are real, but their help and clipboard are the fakes, so the copied text can be
    // read back from fakes.clipboard.
    platform::QtMessageBoxService boxes{fakes.help, fakes.clipboard};
    // Same set of services as the fakes provide, with the box service alone replaced.
    const platform::Services real{boxes,       fakes.clipboard, fakes.fileDialog, fakes.help,
                                  fakes.files, fakes.desktop,   fakes.appInfo};
    const std::u16string rule = u"---------------------------\r\n";
    // The expected copy is title, prompt and button row, with a rule before, between and after
    // them. Each caption in the button row is followed by three blanks. The trial prompt is 19
    // blanks, 25 characters of text and 16 blanks, 60 in all, so trimming at either end would
    // show.
    const struct {
        const char* name;
        std::function<void(ui::frmMsgMain&)> open;
        std::u16string copied;
        QString answer;
    } cases[] = {
        {"trial box",
         [](ui::frmMsgMain& window) {
             QTest::mouseClick(control<QAbstractButton>(window, "optButton(3)"), Qt::LeftButton);
             QTest::mouseClick(control<QAbstractButton>(window, "cmdDefaultButton(2)"),
                               Qt::LeftButton);
         },
         rule + u"Default Button\r\n" + rule + std::u16string(19, u' ') +
             u"Choose the default button" + std::u16string(16, u' ') + u"\r\n" + rule +
             u"Yes   No   Cancel   \r\n" + rule,
         QStringLiteral("No")},
        {"Bug Report",
         [](ui::frmMsgMain& window) { control<QAction>(window, "mnuBugReport")->trigger(); },
         rule + u"Bug Report\r\n" + rule +
             u"Please report any bug you encountered to me\r\nby e-mailing to "
             u"alertsmith@example.org\r\n\r\nThank you for your support!\r\n\r\n"
             u"Kestrane\r\nProgram Author\r\n" +
             rule + u"OK   \r\n" + rule,
         QStringLiteral("OK")},
    };
    run(real, [&](ui::frmMsgMain& window) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case then expects exactly one copied text.
            fakes.clipboard.texts.clear();
            bool openAfterKey = false;
            // Has to be in place before c.open, which may not return until the box it opens has
            // been answered.
            testing_support::ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
                // Sent to the window handle and not to a chosen widget, so Qt itself routes the
                // key to whatever has the focus in the box.
                QTest::keyClick(box.windowHandle(), Qt::Key_C, Qt::ControlModifier);
                // Read before the click below, which is meant to close the box.
                openAfterKey = box.isVisible();
                for (QAbstractButton* button : box.buttons())
                    if (QString(button->text()).remove(QLatin1Char('&')) == c.answer)
                        QTest::mouseClick(button, Qt::LeftButton);
            });
            c.open(window);
            // Waiting for the modal box to be gone as well keeps the next case from starting
            // underneath it.
            ASSERT_TRUE(
                waitFor([&] { return answer.answered() && !QApplication::activeModalWidget(); }));
            EXPECT_TRUE(openAfterKey);
            ASSERT_EQ(fakes.clipboard.texts.size(), 1u);
            EXPECT_EQ(toQ(fakes.clipboard.texts[0]), toQ(c.copied));
        }
    });
    // The first case leaves these values: three buttons from optButton(3), and the second as
    // default after the trial. The Bug Report box that follows must not disturb them.
    EXPECT_EQ(setting.MsgButtons, u"vbYesNoCancel");
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton2");
}

TEST_F(WindowShellTest, BugReportOnTheMenuBarAndCtrlAInATextField) {
    fakes.files.addFile(fakes.appInfo.executable, u"alertsmith",
                        platform::DateTime{2026, 3, 3, 12, 0, 0});
    run([&](ui::frmMsgMain& window) {
        // Alt+U with no menu open reaches Bug Report, whereas the same letter inside the open Help
        // menu picks Author Information.
        QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
        // Waiting for the first box before sending the next key fixes the order in which the two
        // calls are checked.
        ASSERT_TRUE(waitFor([&] { return fakes.messageBox.calls.size() == 1; }));
        auto* title = control<QLineEdit>(window, "txtSetting(1)");
        title->setFocus(Qt::TabFocusReason);
        // In this line edit Ctrl+A has to bring up About, although the usual meaning of the key in
        // a text field is to select everything.
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return fakes.messageBox.calls.size() == 2; }));
    });
    // Asserted again because a failure inside the body does not end the test, and both entries are
    // indexed next.
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Bug Report"));
    EXPECT_EQ(fakes.messageBox.calls[1].title, QStringLiteral("About..."));
}

TEST_F(WindowShellTest, F1ShowsTheTopicOfEachControlThatHasOne) {
    run([&](ui::frmMsgMain& window) {
        // Open the two controls that start disabled, as a user would: name a
        // help file, and choose to copy constants.
        auto* helpFile = control<QLineEdit>(window, "txtSetting(2)");
        helpFile->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(helpFile, QStringLiteral("app.hlp"));
        QTest::keyClick(helpFile, Qt::Key_Tab);
        QTest::mouseClick(control<QAbstractButton>(window, "optPasteSettings(1)"), Qt::LeftButton);
        // Naming a help file enables this field. Both checks come before the loop because a
        // disabled widget cannot take the focus, which would fail there less clearly.
        ASSERT_TRUE(control<QWidget>(window, "txtSetting(3)")->isEnabled());
        ASSERT_TRUE(control<QWidget>(window, "chkOmitDefault")->isEnabled());

        for (const prompts::Topic& c : prompts::kF1Topics) {
            SCOPED_TRACE(c.control);
            fakes.help.calls.clear();
            auto* widget = control<QWidget>(window, c.control);
            widget->setFocus(Qt::TabFocusReason);
            // F1 is meant to act for the focused control, so the topic says nothing unless the
            // focus really arrived.
            ASSERT_TRUE(widget->hasFocus());
            QTest::keyClick(widget, Qt::Key_F1);
            // A topic of 0 in the table marks a control without help, for which F1 must make no
            // call at all.
            if (c.topic == 0) {
                EXPECT_TRUE(fakes.help.calls.empty());
                continue;
            }
            ASSERT_EQ(fakes.help.calls.size(), 1u);
            EXPECT_EQ(fakes.help.calls[0].command, HelpCommand::Context);
            EXPECT_EQ(fakes.help.calls[0].context, c.topic);
            EXPECT_EQ(fakes.help.calls[0].helpFile,
                      QStringLiteral("/opt/alertsmith/alertsmith.hlp"));
        }
    });
}

// About with the executable's date unreadable: the failure is reported and the
// window, with the user's typing, goes on.
TEST_F(WindowShellTest, AFailedAboutIsReportedAndTheWindowKeepsTheUsersWork) {
    // Filled in by the body while the window is up and checked once Main has returned.
    bool open = false;
    QString typed;
    EXPECT_EQ(run([&](ui::frmMsgMain& window) {
                  typeMessage(window, QStringLiteral("Half a message"));
                  auto* message = control<QPlainTextEdit>(window, "txtSetting(0)");
                  // typeMessage left the field with Tab, so the focus is put back before the
                  // shortcut is sent.
                  message->setFocus(Qt::TabFocusReason);
                  // Ctrl+A asks for About here. The executable was not added to the fake files, so
                  // reading its date fails.
                  QTest::keyClick(message, Qt::Key_A, Qt::ControlModifier);
                  waitFor([&] { return !fakes.messageBox.calls.empty(); });
                  // Lets anything queued behind the error message run, so a window closed late
                  // would be noticed.
                  QCoreApplication::processEvents();
                  open = window.isVisible();
                  typed = message->toPlainText();
              }),
              0);
    EXPECT_TRUE(open);
    EXPECT_EQ(typed, QStringLiteral("Half a message"));
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    // Only the end of the message is compared, which leaves the text before the last line open.
    EXPECT_TRUE(fakes.messageBox.calls[0].prompt.ends_with(u"\rFile not found(53)"));
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Error Message"));
    // No end code may reach the desktop: the status 0 has to come from run() closing a window that
    // was still open.
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

}  // namespace
