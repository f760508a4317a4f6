/*
 * Starts the whole program through app::Main over fake services and drives it by keyboard from
 * inside the running hook. The test opens the InputBox Builder from Extras twice, copies its
 * generated statement to the fake clipboard and then exits from it. Main returns after the hook
 * has run, so checks on live windows sit in the hook, while those on the exit status and the
 * confirmation follow Main.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "FakeInputBoxService.h"
#include "FakeServices.h"
#include "QtText.h"
#include "app/ShellApplication.h"
#include "app/modMain.h"
#include "ui/frmInputMain.h"
#include "ui/frmMsgMain.h"

// The InputBox Builder opened from the builder window's Extras menu in the
// running program, and the program ended from it.
namespace {

app::ShellApplication* shellApplication() {
    return qobject_cast<app::ShellApplication*>(QCoreApplication::instance());
}

// Pumps events so the windows can react while the test waits, for about ten seconds at most. The
// condition is tested once more after the loop, so one that comes true in the last pass still
// counts.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

ui::frmInputMain* activeInputWindow() {
    return qobject_cast<ui::frmInputMain*>(QApplication::activeWindow());
}

// Extras (Alt+X), then its InputBox Builder entry by its letter.
void openFromExtras(ui::frmMsgMain& window) {
    // The key goes to whichever widget has the focus, so the builder window has to be active
    // before this is called.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_B);
    (void)window;
}

class InputWindowShellTest : public ::testing::Test {
protected:
    fakes::FakeServices fakes;
    // Initialised from fakes, so it has to stay declared after it.
    platform::Services services = fakes.services();
    fakes::FakeInputBoxService inputBox;
    codegen::MsgboxSetting setting;
};

TEST_F(InputWindowShellTest, ExtrasOpensItOnceAndItsExitEndsTheProgram) {
    int inputWindowsBuilt = 0;
    app::StartupHooks hooks;
    // Counts constructions, which tells a window brought forward from one built anew.
    hooks.inputWindowBuilt = [&](ui::frmInputMain&) { ++inputWindowsBuilt; };
    hooks.running = [&](ui::frmMsgMain& window) {
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
        openFromExtras(window);
        ASSERT_TRUE(waitFor([] { return activeInputWindow() != nullptr; }));
        ui::frmInputMain* input = activeInputWindow();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Your name?"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(fakes.clipboard.current(), u"strInput = InputBox(\"Your name?\")");

        // Back in the builder window, Extras brings the same window forward.
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
        openFromExtras(window);
        // The pointer kept from the first opening must be the active window again; a second
        // instance would fail here and in the count.
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == input; }));
        EXPECT_EQ(inputWindowsBuilt, 1);
        EXPECT_EQ(input->findChild<QPlainTextEdit*>(QStringLiteral("txtInput(0)"))->toPlainText(),
                  QStringLiteral("Your name?"));

        // Exit Program! of the InputBox Builder, confirmed, ends the program.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    };
    EXPECT_EQ(app::Main(setting, services, shellApplication(), hooks, &inputBox), 0);
    ASSERT_FALSE(fakes.messageBox.calls.empty());
    EXPECT_EQ(fakes.messageBox.calls.back().prompt, u"Exit this program?");
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(),
                             QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return qobject_cast<ui::frmInputMain*>(w); }));
}

}  // namespace
