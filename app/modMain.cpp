#include "modMain.h"

#include <QEventLoop>
#include <QPointer>

#include "ShellApplication.h"
#include "presenter/ErrorReport.h"
#include "ui/WidgetRoutines.h"
#include "ui/frmMsgMain.h"

namespace app {

namespace {

// Routes failures that escape the window's handlers to `onFailure` for as
// long as the window runs, and puts the previous handler back afterwards.
class HandlerFailureReport {
public:
    HandlerFailureReport(ShellApplication* application,
                         const presenter::FrontEnd::FailureHandler& onFailure)
        : m_application(application) {
        if (m_application) m_previous = m_application->setFailureHandler(onFailure);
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

// The Qt window as start-up's front end: frmMsgMain, centred on the screen,
// shown and run in an event loop of its own until it unloads.
class QtFrontEnd : public presenter::FrontEnd {
public:
    QtFrontEnd(const platform::Services& services, ShellApplication* application,
               const StartupHooks& hooks)
        : m_services(services), m_application(application), m_hooks(hooks) {}
    ~QtFrontEnd() override { unloadWindow(); }
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    void loadWindow(codegen::MsgboxSetting& setting, presenter::ShellActions& shell) override {
        m_window = new ui::frmMsgMain(setting, m_services);
        m_window->setShellActions(&shell);
    }
    presenter::BuilderPresenter& presenter() override { return m_window->presenter(); }
    void centerWindow() override {
        ui::CenterForm(*m_window, m_services.desktop);
        ui::CenterFormWhenFramed(*m_window, m_services.desktop);
    }
    void runWindow(const FailureHandler& onFailure) override {
        ui::frmMsgMain& window = *m_window;
        if (m_hooks.beforeShow) m_hooks.beforeShow(window);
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
        if (m_hooks.running) {
            QMetaObject::invokeMethod(
                &loop,
                [this] {
                    if (m_window) m_hooks.running(*m_window);
                },
                Qt::QueuedConnection);
        }
        const HandlerFailureReport report(m_application, onFailure);
        if (!unloaded) loop.exec();
    }
    void unloadWindow() noexcept override {
        delete m_window.data();
        m_window.clear();
    }

private:
    const platform::Services& m_services;
    ShellApplication* m_application;
    const StartupHooks& m_hooks;
    QPointer<ui::frmMsgMain> m_window;
};

}  // namespace

int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application, const StartupHooks& hooks) {
    QtFrontEnd frontEnd(services, application, hooks);
    return presenter::RunStartup(setting, services, frontEnd, hooks.beforeStep);
}

}  // namespace app
