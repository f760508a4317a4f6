// The one start-up of every front end, over a front end that records what it
// is asked to do: the order of the steps, the report of a failure on the way,
// the report of a handler's failure while the window runs.

#include <stdexcept>

#include "PresenterFixture.h"
#include "presenter/Startup.h"

namespace presentertest {
namespace {

using presenter::StartupStep;

// Stands in for a real window: loadWindow builds a real presenter over the fake view, unloadWindow
// destroys it, and calls keeps the order in which the steps arrive.
class RecordingFrontEnd : public presenter::FrontEnd {
public:
    explicit RecordingFrontEnd(const platform::Services& services) : m_services(services) {}

    void loadWindow(codegen::MsgboxSetting& setting, presenter::ShellActions& shell) override {
        calls.emplace_back("load");
        // Copied before the presenter is built, so the test sees the setting exactly as the load
        // step received it, whatever changes it later.
        loadedWith = setting;
        m_presenter = std::make_unique<presenter::BuilderPresenter>(setting, m_services, view);
        m_presenter->setShellActions(&shell);
    }
    // Valid only between loadWindow and unloadWindow; outside that span the pointer is null.
    presenter::BuilderPresenter& presenter() override { return *m_presenter; }
    void centerWindow() override { calls.emplace_back("center"); }
    void runWindow(const FailureHandler& onFailure) override {
        calls.emplace_back("run");
        // Takes the place of the event loop: the window counts as closed as soon as the hook
        // returns, or at once when none is set.
        if (whileRunning) whileRunning(onFailure);
    }
    // Can come without a loadWindow before it, when a step fails early; resetting the empty
    // pointer then does nothing.
    void unloadWindow() noexcept override {
        calls.emplace_back("unload");
        m_presenter.reset();
    }

    FakeView view;
    std::vector<std::string> calls;
    codegen::MsgboxSetting loadedWith;
    std::function<void(const FailureHandler&)> whileRunning;

private:
    // Held by reference, so the services must outlive the front end.
    const platform::Services& m_services;
    std::unique_ptr<presenter::BuilderPresenter> m_presenter;
};

class StartupTest : public ::testing::Test {
protected:
    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    codegen::MsgboxSetting setting;
    // Declared after services, which it refers to: members are built in order and destroyed in
    // reverse.
    RecordingFrontEnd frontEnd{services};
};

TEST_F(StartupTest, RunsTheStepsInOrderWithTheDefaultsAndTheCopyStyle) {
    setting.MsgButtons = u"vbYesNo";  // left over: start-up sets the defaults first
    std::vector<StartupStep> steps;
    frontEnd.whileRunning = [&](const presenter::FrontEnd::FailureHandler&) {
        // The copy style is in step with the window before it shows.
        EXPECT_FALSE(frontEnd.view.enabled[C::chkOmitDefault]);
    };
    EXPECT_EQ(presenter::RunStartup(setting, services, frontEnd,
                                    [&](StartupStep s) { steps.push_back(s); }),
              0);
    EXPECT_EQ(steps, (std::vector<StartupStep>{StartupStep::InitMsgboxSetting,
                                               StartupStep::LoadWindow, StartupStep::CenterForm,
                                               StartupStep::ChangePasteSetting,
                                               StartupStep::ShowWindow}));
    EXPECT_EQ(frontEnd.calls, (std::vector<std::string>{"load", "center", "run", "unload"}));
    // The vbYesNo set above was replaced before the window was loaded, not merely by the end of
    // start-up.
    EXPECT_EQ(frontEnd.loadedWith.MsgButtons, u"vbOKOnly");
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
}

TEST_F(StartupTest, AFailureOnTheWayUnloadsReportsAndEndsTheProgram) {
    // The step callback throws before the step does its work, so a failing LoadWindow leaves no
    // "load". The last two rows are equal because ChangePasteSetting goes to the presenter and
    // leaves no entry in calls.
    const struct {
        StartupStep failing;
        std::vector<std::string> calls;
    } cases[] = {
        {StartupStep::InitMsgboxSetting, {"unload"}},
        {StartupStep::LoadWindow, {"unload"}},
        {StartupStep::CenterForm, {"load", "unload"}},
        {StartupStep::ChangePasteSetting, {"load", "center", "unload"}},
        {StartupStep::ShowWindow, {"load", "center", "unload"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failing));
        // A new front end for each case, since calls accumulates; the fakes are shared and have to
        // be cleared instead.
        RecordingFrontEnd failing(services);
        fakes.messageBox.calls.clear();
        fakes.desktop.endCodes.clear();
        EXPECT_EQ(presenter::RunStartup(setting, services, failing,
                                        [&](StartupStep s) {
                                            if (s == c.failing) throw std::overflow_error("x");
                                        }),
                  presenter::kStartupFailureExitCode);
        EXPECT_EQ(failing.calls, c.calls);  // never run, never shown
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls[0].title, u"Error Message");
        // Searches for the error's text and number only, so the rest of the prompt may change
        // freely.
        EXPECT_NE(fakes.messageBox.calls[0].prompt.find(u"Overflow(6)"), std::u16string::npos);
        EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{presenter::kStartupFailureExitCode});
    }
}

TEST_F(StartupTest, AHandlersFailureWhileTheWindowRunsIsReportedAndTheWindowRunsOn) {
    frontEnd.whileRunning = [](const presenter::FrontEnd::FailureHandler& onFailure) {
        // Handed over as an exception pointer, with nothing thrown through runWindow. The handler
        // has to return for the second failure to be reported too.
        onFailure(std::make_exception_ptr(std::bad_alloc()));
        onFailure(std::make_exception_ptr(std::runtime_error("")));
    };
    // No step callback is passed here, and reported handler failures leave the exit code at 0.
    EXPECT_EQ(presenter::RunStartup(setting, services, frontEnd), 0);
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_NE(fakes.messageBox.calls[0].prompt.find(u"Out of memory(7)"), std::u16string::npos);
    EXPECT_NE(fakes.messageBox.calls[1].prompt.find(u"Internal error(51)"), std::u16string::npos);
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
    EXPECT_EQ(frontEnd.calls.back(), "unload");
}

}  // namespace
}  // namespace presentertest
