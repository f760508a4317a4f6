/*
 * Runs app::Main with a real window and fake services and checks the order of the start-up steps,
 * the reports for failures and what is left behind after the run. The tests steer it through two
 * hooks: beforeStep is called ahead of each step and may throw to make that step fail, and running
 * receives the shown window and has to see it closed. Failures inside event handlers travel
 * through the ShellApplication instance, so that object is shared by all tests in the process, and
 * a handler set on it outlives a test unless replaced.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "FakeServices.h"
#include "QtText.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/ShellApplication.h"
#include "app/modMain.h"
#include "presenter/ErrorReport.h"
#include "ui/frmMsgMain.h"

namespace {

using app::StartupStep;

// Gives null when the running application object is of another class.
app::ShellApplication* shellApplication() {
    return qobject_cast<app::ShellApplication*>(QCoreApplication::instance());
}

// Notes every time a builder window becomes visible, whoever shows it.
class ShowWatcher : public QObject {
public:
    // A filter on the application object sees the events of every object in its thread, so the
    // window need not exist yet when the watcher is created.
    ShowWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~ShowWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    ShowWatcher(const ShowWatcher&) = delete;
    ShowWatcher& operator=(const ShowWatcher&) = delete;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<ui::frmMsgMain*>(watched)) ++shows;
        // Returning false lets the event go on to its receiver; the watcher only counts.
        return false;
    }
    int shows = 0;
};

// Closes the window as its close button does; the window announces its unload.
void closeWindow(ui::frmMsgMain& window) {
    bool unloaded = false;
    // The lambda refers to a local variable while the window lives on, so the connection is cut
    // before this function returns. The flag is checked right after close(), which means the
    // signal has to come during that call.
    const auto connection =
        QObject::connect(&window, &ui::frmMsgMain::unloaded, [&unloaded] { unloaded = true; });
    window.close();
    QObject::disconnect(connection);
    EXPECT_TRUE(unloaded);
}

// Serves both as the expected order of a good run and as the list of parameters for the failure
// tests, so a new step belongs here and in stepName.
const std::vector<StartupStep> kAllSteps = {
    StartupStep::InitMsgboxSetting, StartupStep::LoadWindow, StartupStep::CenterForm,
    StartupStep::ChangePasteSetting, StartupStep::ShowWindow};

QString reportPrompt(const QString& lastLine) {
    return QStringLiteral(
               "This program has encountered a run-time error. \r"
               "Please record the following error message and report it to the author.\r"
               "\r"
               "Error message: \r") +
           lastLine;
}

// A new watcher is made for each test, so its count covers that test's run alone.
class StartupTest : public ::testing::Test {
protected:
    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    codegen::MsgboxSetting setting;
    ShowWatcher watcher;
};

TEST_F(StartupTest, RunsEveryStepInOrderThenShowsTheWindowUntilItCloses) {
    // Left over as if from earlier work: start-up must not depend on the setting's state.
    setting = {u"vbYesNo",      u"vbQuestion",  u"vbDefaultButton3", u"vbSystemModal",
               u"Prompt",       u"Title",       u"help.hlp",         12,
               codegen::kFalse, codegen::kFalse};
    // Only three fields are named; the others are expected to be as a new setting has them, which
    // shows that every leftover value above was reset.
    codegen::MsgboxSetting defaults;
    defaults.MsgButtons = u"vbOKOnly";
    defaults.MsgDefaultButton = u"vbDefaultButton1";
    defaults.MsgModal = u"vbApplicationModal";
    // Stays empty if the LoadWindow step is never announced, which is then told apart from a
    // setting that merely holds the defaults.
    std::optional<codegen::MsgboxSetting> whenLoading;

    std::vector<StartupStep> steps;
    bool visibleWhileRunning = false;
    app::StartupHooks hooks;
    hooks.beforeStep = [&](StartupStep step) {
        steps.push_back(step);
        // The copy is taken after InitMsgboxSetting has run and before the window loads, so
        // nothing the window does to the setting can blur the result.
        if (step == StartupStep::LoadWindow) whenLoading = setting;
    };
    hooks.running = [&](ui::frmMsgMain& window) {
        visibleWhileRunning = window.isVisible();
        closeWindow(window);
    };

    EXPECT_EQ(app::Main(setting, services, shellApplication(), hooks), 0);

    EXPECT_EQ(steps, kAllSteps);
    ASSERT_TRUE(whenLoading.has_value());
    EXPECT_EQ(*whenLoading, defaults) << "the defaults are set before the window loads";
    EXPECT_TRUE(visibleWhileRunning);
    EXPECT_EQ(watcher.shows, 1);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

// A failure at any step: the five-line report, the program ended, the window never shown.
class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<StartupStep> {};

TEST_P(StartupFailureTest, ReportsTheFailureAndEndsWithoutShowingTheWindow) {
    std::vector<StartupStep> steps;
    bool ran = false;
    app::StartupHooks hooks;
    hooks.beforeStep = [&](StartupStep step) {
        steps.push_back(step);
        // The hook throws before the step itself runs, so the earlier steps have been carried out
        // and this one has not. At ShowWindow the window is already loaded but must still never
        // appear.
        if (step == GetParam()) throw std::overflow_error("arithmetic overflow");
    };
    hooks.running = [&](ui::frmMsgMain& window) {
        ran = true;
        // Closing the window even here lets the run end if it is wrongly reached, and the test
        // then fails on the flag.
        closeWindow(window);
    };

    EXPECT_EQ(app::Main(setting, services, shellApplication(), hooks),
              app::kStartupFailureExitCode);

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const auto& report = fakes.messageBox.calls.front();
    // The exception's own text, "arithmetic overflow", does not appear; the type alone selects
    // "Overflow(6)".
    EXPECT_EQ(report.prompt, reportPrompt(QStringLiteral("Overflow(6)")));
    EXPECT_EQ(report.style, 0);
    EXPECT_EQ(report.title, QStringLiteral("Error Message"));
    // The program is ended exactly once, with the same code that Main returns.
    EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{app::kStartupFailureExitCode});
    EXPECT_EQ(watcher.shows, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(steps.back(), GetParam()) << "no step runs after the failing one";
}

std::string stepName(const ::testing::TestParamInfo<StartupStep>& info) {
    // Indexed by the enumerator's value, so the names must stand in the order of StartupStep.
    // GoogleTest appends them to the test names, which allows only letters, digits and underscores
    // and no duplicates.
    static const char* const names[] = {"InitMsgboxSetting", "LoadWindow", "CenterForm",
                                        "ChangePasteSetting", "ShowWindow"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachStep, StartupFailureTest, ::testing::ValuesIn(kAllSteps), stepName);

// The report's last line for each kind of failure.
struct FailureCase {
    const char* name;
    // Throws when called; it is run from inside the hook so that the exception passes through
    // Main.
    std::function<void()> fail;
    QString lastLine;
};

TEST_F(StartupTest, TheReportNamesEachKindOfFailureWithItsNumber) {
    // An error of the program's own keeps its text and number, while overflow and lack of memory
    // get fixed ones. Other standard exceptions keep their message with number 51, as in "Disk not
    // ready(51)". A thrown int has no message and becomes "Internal error(51)".
    const std::vector<FailureCase> cases = {
        {"own error", [] { throw presenter::RuntimeError(u"File not found", 53); },
         QStringLiteral("File not found(53)")},
        {"overflow", [] { throw std::overflow_error("x"); }, QStringLiteral("Overflow(6)")},
        {"no memory", [] { throw std::bad_alloc(); }, QStringLiteral("Out of memory(7)")},
        {"other standard", [] { throw std::runtime_error("Disk not ready"); },
         QStringLiteral("Disk not ready(51)")},
        {"unnamed", [] { throw std::runtime_error(""); }, QStringLiteral("Internal error(51)")},
        {"not an exception class", [] { throw 42; }, QStringLiteral("Internal error(51)")},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        fakes.messageBox.calls.clear();
        app::StartupHooks hooks;
        hooks.beforeStep = [&](StartupStep step) {
            // One step serves for every kind of failure here; StartupFailureTest does the reverse
            // and varies the step with one kind. The run never gets past this step, so no running
            // hook is needed.
            if (step == StartupStep::CenterForm) failure.fail();
        };
        app::Main(setting, services, shellApplication(), hooks);
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls.front().prompt, reportPrompt(failure.lastLine));
    }
}

TEST_F(StartupTest, AFailureInAHandlerIsReportedAndTheWindowKeepsRunning) {
    bool stillOpen = false;
    app::StartupHooks hooks;
    hooks.running = [&](ui::frmMsgMain& window) {
        // An event the window handles, whose handler fails and leaves the failure unhandled.
        QMetaObject::invokeMethod(
            &window, [] { throw presenter::RuntimeError(u"Subscript out of range", 9); },
            Qt::QueuedConnection);
        // The wait is bounded, so a report that never comes fails the count below instead of
        // hanging the test.
        const QDeadlineTimer deadline(30000);
        while (fakes.messageBox.calls.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        stillOpen = window.isVisible();
        closeWindow(window);
    };

    EXPECT_EQ(app::Main(setting, services, shellApplication(), hooks), 0);

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls.front().prompt,
              reportPrompt(QStringLiteral("Subscript out of range(9)")));
    EXPECT_EQ(fakes.messageBox.calls.front().title, QStringLiteral("Error Message"));
    EXPECT_TRUE(stillOpen);
    // Unlike a failure during start-up, this one neither ends the program nor changes Main's
    // result of 0.
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

// The report reaches the message box of this run only; afterwards failures go
// where they went before Main.
TEST_F(StartupTest, TheHandlerFailureReportEndsWithTheRun) {
    bool earlierHandlerCalled = false;
    app::ShellApplication* application = shellApplication();
    // Stands for whatever handler was in place before the run; Main is expected to replace it and
    // put it back.
    application->setFailureHandler([&](const std::exception_ptr&) { earlierHandlerCalled = true; });
    app::StartupHooks hooks;
    hooks.running = [](ui::frmMsgMain& window) { closeWindow(window); };
    app::Main(setting, services, application, hooks);

    // Setting a handler returns the previous one, so this reads what Main left behind. It also
    // takes the lambda, which refers to a local variable, off the shared application before the
    // test ends.
    const auto restored = application->setFailureHandler({});
    ASSERT_TRUE(restored);
    restored(std::make_exception_ptr(std::runtime_error("later")));
    EXPECT_TRUE(earlierHandlerCalled);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(StartupTest, TheBenchmarkSwitchClosesTheWindowAfterItsFirstPaint) {
    // Nothing calls this object: it works by existing, so it is created before Main and lives
    // until the run is over.
    const app::QuitAfterFirstPaint quit;
    bool closedByItself = false;
    app::StartupHooks hooks;
    hooks.running = [&](ui::frmMsgMain& window) {
        const QDeadlineTimer deadline(30000);
        // Painting and closing both happen through events, so the hook has to keep processing them
        // until the window is gone or the time is up.
        while (window.isVisible() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Noted before the fallback below, so a window that had to be closed by the test still
        // counts as a failure.
        closedByItself = !window.isVisible();
        if (!closedByItself) closeWindow(window);
    };

    EXPECT_EQ(app::Main(setting, services, shellApplication(), hooks), 0);
    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(watcher.shows, 1);
}

}  // namespace
