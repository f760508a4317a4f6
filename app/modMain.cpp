#include "modMain.h"

#include <QEventLoop>
#include <QPointer>

#include "ShellApplication.h"
#include "presenter/ErrorReport.h"
#include "presenter/ShellCommands.h"
#include "ui/WidgetRoutines.h"
#include "ui/frmMsgMain.h"

namespace app {

namespace {

// Routes failures that escape the window's handlers to the error report for
// as long as the window runs, and puts the previous handler back afterwards.
class HandlerFailureReport {
public:
    HandlerFailureReport(ShellApplication* application, platform::MessageBoxService& messageBox)
        : m_application(application) {
        if (!m_application) return;
        m_previous =
            m_application->setFailureHandler([&messageBox](const std::exception_ptr& failure) {
                presenter::ShowErrorReport(messageBox, presenter::DescribeFailure(failure));
            });
    }
    ~HandlerFailureReport() {
        if (m_application) m_application->setFailureHandler(std::move(m_previous));
    }
    HandlerFailureReport(const HandlerFailureReport&) = delete;
    HandlerFailureReport& operator=(const HandlerFailureReport&) = delete;

private:
    ShellApplication* m_application;
    ShellApplication::FailureHandler m_previous;
};

// The one window, released when Main leaves by whatever way.
struct WindowHolder {
    QPointer<ui::frmMsgMain> window;
    ~WindowHolder() { delete window.data(); }
    void release() {
        delete window.data();
        window.clear();
    }
};

}  // namespace

int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application, const StartupHooks& hooks) {
    const auto beforeStep = [&hooks](StartupStep step) {
        if (hooks.beforeStep) hooks.beforeStep(step);
    };
    presenter::ShellCommands shell(services);
    WindowHolder holder;
    try {
        beforeStep(StartupStep::InitMsgboxSetting);
        codegen::InitMsgboxSetting(setting);

        beforeStep(StartupStep::LoadWindow);
        holder.window = new ui::frmMsgMain(setting, services);
        ui::frmMsgMain& window = *holder.window;
        window.setShellActions(&shell);
        shell.Load();

        beforeStep(StartupStep::CenterForm);
        ui::CenterForm(window, services.desktop);
        ui::CenterFormWhenFramed(window, services.desktop);

        beforeStep(StartupStep::ChangePasteSetting);
        window.ChangePasteSetting();

        beforeStep(StartupStep::ShowWindow);
        if (hooks.beforeShow) hooks.beforeShow(window);
        QEventLoop loop;
        bool unloaded = false;
        QObject::connect(&window, &ui::frmMsgMain::unloaded, &loop, [&unloaded, &loop] {
            unloaded = true;
            loop.quit();
        });
        window.show();
        // A window manager hands a new window the keyboard; without one (a bare X
        // server, a kiosk session) nobody does, and typing would go nowhere.
        window.activateWindow();
        if (hooks.running) {
            QMetaObject::invokeMethod(
                &loop,
                [&hooks, &holder] {
                    if (holder.window) hooks.running(*holder.window);
                },
                Qt::QueuedConnection);
        }
        const HandlerFailureReport report(application, services.messageBox);
        if (!unloaded) loop.exec();
    } catch (...) {
        const presenter::FailureReport failure = presenter::DescribeFailure(std::current_exception());
        holder.release();
        presenter::ShowErrorReport(services.messageBox, failure);
        services.desktop.endProgram(kStartupFailureExitCode);
        return kStartupFailureExitCode;
    }
    // The Unload handler's part: the one reference to the window goes.
    holder.release();
    return 0;
}

}  // namespace app
