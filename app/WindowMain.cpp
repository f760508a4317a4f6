// The window library's entry points: the display platform, the application,
// the platform's services, then Main; for an edit of a call, the window set to
// the call before it shows. The switch
// --quit-after-show is for benchmarking start-up only: the program ends with
// status 0 once its window is shown and first painted.
#include "app/WindowMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QStringList>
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

    codegen::MsgboxSetting setting;
    return app::Main(setting, services, &application, hooks);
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

}  // namespace

extern "C" __attribute__((visibility("default"))) int alertsmith_window_main(int argc,
                                                                             char* argv[]) {
    return RunWindow(argc, argv, {});
}

extern "C" __attribute__((visibility("default"))) int alertsmith_window_edit(
    int argc, char* argv[], const presenter::EditStart& start, presenter::CopyTarget& target) {
    app::StartupHooks hooks;
    hooks.beforeShow = [&start, &target](ui::frmMsgMain& window) {
        PrepareEdit(window, start, target);
    };
    return RunWindow(argc, argv, hooks);
}

// The program looks these functions up by name: their types must be the ones the program calls.
static_assert(std::is_same_v<decltype(&alertsmith_window_main), app::WindowMainFunction>);
static_assert(std::is_same_v<decltype(&alertsmith_window_edit), app::WindowEditFunction>);
