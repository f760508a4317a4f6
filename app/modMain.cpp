#include "modMain.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QStringList>
#include <new>

#include "ShellApplication.h"
#include "ShellCommands.h"
#include "general/modGeneral.h"
#include "ui/frmMsgMain.h"

namespace app {

RuntimeError::RuntimeError(const QString& description, std::int32_t number)
    : std::runtime_error(description.toStdString()), m_description(description), m_number(number) {}

FailureReport DescribeFailure(const std::exception_ptr& failure) {
    const QString internalError = QStringLiteral("Internal error");
    if (!failure) return {internalError, kInternalErrorNumber};
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeError& error) {
        return {error.description(), error.number()};
    } catch (const std::bad_alloc&) {
        return {QStringLiteral("Out of memory"), 7};
    } catch (const std::overflow_error&) {
        return {QStringLiteral("Overflow"), 6};
    } catch (const std::exception& error) {
        const QString what = QString::fromUtf8(error.what());
        return {what.isEmpty() ? internalError : what, kInternalErrorNumber};
    } catch (...) {
        return {internalError, kInternalErrorNumber};
    }
}

QString ErrorReportPrompt(const FailureReport& failure) {
    const QStringList lines = {
        QStringLiteral("This program has encountered a run-time error. "),
        QStringLiteral("Please record the following error message and report it to the author."),
        QString(),
        QStringLiteral("Error message: "),
        failure.description + QStringLiteral("(") + QString::number(failure.number) +
            QStringLiteral(")"),
    };
    return lines.join(QStringLiteral("\r"));
}

void ShowErrorReport(platform::MessageBoxService& messageBox, const FailureReport& failure) {
    try {
        messageBox.show(ErrorReportPrompt(failure), 0, kErrorReportTitle);
    } catch (...) {
        // Nothing is left to tell the user with; the caller goes on as after the box.
    }
}

bool ConfirmExit(platform::MessageBoxService& messageBox) {
    return messageBox.show(QStringLiteral("Exit this program?"), 33,
                           QStringLiteral("Exit Program")) == platform::vbOK;
}

QString ApplicationHelpFile(platform::AppInfo& appInfo, platform::FileSystem& files) {
    const QString folder = appInfo.programFolder();
    const QString beside = folder + QStringLiteral("/") + kHelpFileName;
    if (files.listFile(beside)) return beside;
    const QString installed =
        QDir::cleanPath(folder + QStringLiteral("/../share/alertsmith/") + kHelpFileName);
    if (files.listFile(installed)) return installed;
    return beside;
}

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
                ShowErrorReport(messageBox, DescribeFailure(failure));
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
    ShellCommands shell(services);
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
        general::CenterForm(window, services.desktop);
        general::CenterFormWhenFramed(window, services.desktop);

        beforeStep(StartupStep::ChangePasteSetting);
        window.ChangePasteSetting();

        beforeStep(StartupStep::ShowWindow);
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
        const FailureReport failure = DescribeFailure(std::current_exception());
        holder.release();
        ShowErrorReport(services.messageBox, failure);
        services.desktop.endProgram(kStartupFailureExitCode);
        return kStartupFailureExitCode;
    }
    // The Unload handler's part: the one reference to the window goes.
    holder.release();
    return 0;
}

}  // namespace app
