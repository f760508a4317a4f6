#include "modMain.h"

#include <QEventLoop>
#include <QPointer>

#include "ShellApplication.h"
#include "presenter/ErrorReport.h"
#include "presenter/WindowOpener.h"
#include "ui/WidgetRoutines.h"
#include "ui/frmInputMain.h"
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
// shown and run in an event loop of its own until it unloads; and the
// InputBox Builder beside it, opened from its Extras menu.
class QtFrontEnd : public presenter::FrontEnd, public presenter::WindowOpener {
public:
    QtFrontEnd(const platform::Services& services, ShellApplication* application,
               const StartupHooks& hooks, platform::InputBoxService* inputBox)
        : m_services(services), m_application(application), m_hooks(hooks), m_inputBox(inputBox) {}
    ~QtFrontEnd() override { unloadWindow(); }
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    void loadWindow(codegen::MsgboxSetting& setting, presenter::ShellActions& shell) override {
        m_shell = &shell;
        m_window = new ui::frmMsgMain(setting, m_services);
        m_window->setShellActions(&shell);
        m_window->presenter().setWindowOpener(this);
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
        delete m_inputWindow.data();
        m_inputWindow.clear();
        delete m_window.data();
        m_window.clear();
    }

    void openInputBoxBuilder() override {
        if (!m_inputBox) return;
        if (!m_inputWindow) {
            m_inputWindow = new ui::frmInputMain(m_services, *m_inputBox);
            m_inputWindow->setShellActions(m_shell);
            m_inputWindow->setWindowOpener(this);
            // Closed, it is gone: opened again, it starts from its design.
            QObject::connect(m_inputWindow, &ui::frmInputMain::unloaded, m_inputWindow,
                             &QObject::deleteLater);
            if (m_hooks.inputWindowBuilt) m_hooks.inputWindowBuilt(*m_inputWindow);
            ui::CenterForm(*m_inputWindow, m_services.desktop);
            ui::CenterFormWhenFramed(*m_inputWindow, m_services.desktop);
        }
        bringForward(*m_inputWindow);
    }

    void exitProgram() override {
        // Called from the InputBox Builder's own menu: it goes once the call
        // has returned; the builder window's unload ends the program.
        if (m_inputWindow) {
            m_inputWindow->hide();
            m_inputWindow->deleteLater();
        }
        if (m_window) m_window->close();
    }

    void showInputBoxCall(const codegen::InputCallReading& read) override {
        openInputBoxBuilder();
        if (m_inputWindow) m_inputWindow->presenter().ShowCall(read);
    }

    void showMessageBoxCall(const codegen::CallReading& read) override {
        if (!m_window) return;
        m_window->presenter().ShowCall(read);
        bringForward(*m_window);
    }

private:
    const platform::Services& m_services;
    ShellApplication* m_application;
    const StartupHooks& m_hooks;
    // Shown (restored when minimised), raised and given the keyboard.
    static void bringForward(QWidget& window) {
        if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    }

    platform::InputBoxService* m_inputBox;
    presenter::ShellActions* m_shell = nullptr;
    QPointer<ui::frmMsgMain> m_window;
    QPointer<ui::frmInputMain> m_inputWindow;
};

}  // namespace

int Main(codegen::MsgboxSetting& setting, const platform::Services& services,
         ShellApplication* application, const StartupHooks& hooks,
         platform::InputBoxService* inputBox) {
    QtFrontEnd frontEnd(services, application, hooks, inputBox);
    return presenter::RunStartup(setting, services, frontEnd, hooks.beforeStep);
}

}  // namespace app
