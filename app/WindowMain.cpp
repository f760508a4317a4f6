// The window library's entry points: the display platform, the application,
// the platform's services, then Main; for an edit of a call, the window set to
// the call before it shows. The switch
// --quit-after-show is for benchmarking start-up only: the program ends with
// status 0 once its window is shown and first painted.
#include "app/WindowMain.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#include "app/PlatformChoice.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/ShellApplication.h"
#include "app/modMain.h"
#include "codegen/MsgboxSetting.h"
#include "platform/qt/QtAppInfo.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtFileSystem.h"
#include "platform/qt/QtMessageBoxService.h"
#include "platform/qt/QtHelpViewer.h"
#include "platform/qt/QtInputBoxService.h"
#include "presenter/WindowOpener.h"
#include "ui/frmInputMain.h"
#include "ui/frmMsgMain.h"

namespace {

int RunWindow(int argc, char* argv[], const app::StartupHooks& hooks) {
    app::PlatformStart displayPlatform;
    app::ShellApplication application(argc, argv);
    displayPlatform.release();

    std::unique_ptr<app::QuitAfterFirstPaint> benchmarkExit;
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        benchmarkExit = std::make_unique<app::QuitAfterFirstPaint>();

    platform::QtHelpViewer help;
    platform::QtClipboard clipboard;
    platform::QtMessageBoxService messageBox(help, clipboard);
    help.setMessageBox(&messageBox);
    platform::QtFileDialog fileDialog;
    platform::QtFileSystem files;
    platform::QtDesktop desktop;
    platform::QtAppInfo appInfo;
    const platform::Services services{messageBox, clipboard, fileDialog, help,
                                      files,      desktop,   appInfo};

    platform::QtInputBoxService inputBox(help);

    codegen::MsgboxSetting setting;
    return app::Main(setting, services, &application, hooks, &inputBox);
}

// The window set up for an edit as a user would set it: the copy style and the
// language chosen, then the call read in as Read Call from Clipboard reads it.
void PrepareEdit(ui::frmMsgMain& window, const presenter::EditStart& start,
                 presenter::CopyTarget& target) {
    if (start.style != presenter::CopyStyle::Number) {
        if (auto* constants = window.findChild<QAbstractButton*>(QStringLiteral("optPasteSettings(1)")))
            constants->click();
        auto* omit = window.findChild<QAbstractButton*>(QStringLiteral("chkOmitDefault"));
        if (omit && omit->isChecked() != (start.style == presenter::CopyStyle::OmitDefault))
            omit->click();
    }
    if (start.language == codegen::TargetLanguage::LibreOfficeBasic) {
        if (auto* language = window.findChild<QAction*>(QStringLiteral("mnuExtLangLibreOffice")))
            language->trigger();
    }
    if (start.call) window.presenter().ShowCall(*start.call);
    window.presenter().setCopyTarget(&target);
}

// Another program may destroy the window outright (`xdotool windowclose`): the
// toolkit then goes on with no window and no end, and the edit would wait for
// ever. The X server's notice of it ends this process, with the reason; the
// text is kept by the process that waits for this one.
class WindowDestroyedEnd : public QAbstractNativeEventFilter {
public:
    explicit WindowDestroyedEnd(WId window) : m_window(static_cast<std::uint32_t>(window)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowDestroyedEnd() override {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    WindowDestroyedEnd(const WindowDestroyedEnd&) = delete;
    WindowDestroyedEnd& operator=(const WindowDestroyedEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        // The X protocol's DestroyNotify: code 17, then the event's and the
        // destroyed window's ids (xcb_destroy_notify_event_t).
        const auto* bytes = static_cast<const unsigned char*>(message);
        if ((bytes[0] & 0x7F) != 17) return false;
        std::uint32_t destroyed = 0;
        std::memcpy(&destroyed, bytes + 8, sizeof destroyed);
        if (destroyed != m_window) return false;
        std::fputs("alertsmith: the window was destroyed by another program: the text is unchanged\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }

private:
    std::uint32_t m_window;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int alertsmith_window_main(int argc,
                                                                             char* argv[]) {
    return RunWindow(argc, argv, {});
}

extern "C" __attribute__((visibility("default"))) int alertsmith_window_edit(
    int argc, char* argv[], const presenter::EditStart& start, presenter::CopyTarget& target) {
    app::StartupHooks hooks;
    std::unique_ptr<WindowDestroyedEnd> destroyedEnd;
    hooks.beforeShow = [&start, &target, &destroyedEnd](ui::frmMsgMain& window) {
        PrepareEdit(window, start, target);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            destroyedEnd = std::make_unique<WindowDestroyedEnd>(window.winId());
    };
    QPointer<ui::frmInputMain> inputWindow;
    std::unique_ptr<WindowDestroyedEnd> inputDestroyedEnd;
    if (start.inputCall) {
        // An InputBox call: the InputBox Builder, over the builder window, is
        // the edit's window. Its copies go to the target; once it closes (a
        // copy taken, or closed by the user) the edit is over.
        hooks.inputWindowBuilt = [&target, &inputWindow, &inputDestroyedEnd](ui::frmInputMain& input) {
            inputWindow = &input;
            input.presenter().setCopyTarget(&target);
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                inputDestroyedEnd = std::make_unique<WindowDestroyedEnd>(input.winId());
        };
        hooks.running = [&start, &inputWindow](ui::frmMsgMain& window) {
            if (presenter::WindowOpener* opener = window.presenter().windowOpener())
                opener->showInputBoxCall(*start.inputCall);
            if (!inputWindow) return;
            QObject::connect(inputWindow, &ui::frmInputMain::unloaded, &window, &QWidget::close);
        };
    }
    return RunWindow(argc, argv, hooks);
}

// The program looks these functions up by name: their types must be the ones the program calls.
static_assert(std::is_same_v<decltype(&alertsmith_window_main), app::WindowMainFunction>);
static_assert(std::is_same_v<decltype(&alertsmith_window_edit), app::WindowEditFunction>);
