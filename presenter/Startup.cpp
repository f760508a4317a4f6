/*
 * Takes the program from default settings to a released window and turns the outcome into an exit
 * status, with one catch block serving every step from the first hook call to the window's run.
 */
#include "Startup.h"

#include "BuilderPresenter.h"
#include "ErrorReport.h"
#include "ShellCommands.h"

namespace presenter {

int RunStartup(codegen::MsgboxSetting& setting, const platform::Services& services,
               FrontEnd& frontEnd, const std::function<void(StartupStep)>& beforeStep) {
    const auto step = [&beforeStep](StartupStep s) {
        // An empty std::function throws when called, so the hook is tested first.
        if (beforeStep) beforeStep(s);
    };
    // Declared outside the try block so that it outlives the window, whose menu actions go to it,
    // on both exit paths.
    ShellCommands shell(services);
    try {
        step(StartupStep::InitMsgboxSetting);
        codegen::InitMsgboxSetting(setting);

        step(StartupStep::LoadWindow);
        frontEnd.loadWindow(setting, shell);
        shell.Load();

        step(StartupStep::CenterForm);
        frontEnd.centerWindow();

        step(StartupStep::ChangePasteSetting);
        frontEnd.presenter().ChangePasteSetting();
        frontEnd.presenter().describeDefaultButton();

        step(StartupStep::ShowWindow);
        frontEnd.runWindow([&services](const std::exception_ptr& failure) {
            ShowErrorReport(services.messageBox, DescribeFailure(failure));
        });
    } catch (...) {
        const FailureReport failure = DescribeFailure(std::current_exception());
        // The window goes before the report, which no half-built window owns.
        frontEnd.unloadWindow();
        ShowErrorReport(services.messageBox, failure);
        // Should endProgram return, the caller still gets status 1.
        services.desktop.endProgram(kStartupFailureExitCode);
        return kStartupFailureExitCode;
    }
    // The Unload handler's part: the one reference to the window goes.
    frontEnd.unloadWindow();
    return 0;
}

}  // namespace presenter
