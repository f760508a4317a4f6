// The window library's one entry point: the display platform, the
// application, the platform's services, then Main. The switch
// --quit-after-show is for benchmarking start-up only: the program ends with
// status 0 once its window is shown and first painted.
#include "app/WindowMain.h"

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
#include "ui/QtHelpViewer.h"

extern "C" __attribute__((visibility("default"))) int alertsmith_window_main(int argc,
                                                                             char* argv[]) {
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
    return app::Main(setting, services, &application);
}

// The program looks this function up by name: its type must be the one the program calls.
static_assert(std::is_same_v<decltype(&alertsmith_window_main), app::WindowMainFunction>);
