// The program: its display platform, the platform's services, then Main. It
// takes no command line; the one switch, --quit-after-show, is for benchmarking
// start-up only: the program ends with status 0 once its window is shown and
// first painted.
#include <QStringList>
#include <memory>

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
#include "ui/QtHelpViewer.h"
#include "platform/qt/QtMessageBoxService.h"

int main(int argc, char* argv[]) {
    app::PlatformStart displayPlatform;
    app::ShellApplication application(argc, argv);
    displayPlatform.release();

    std::unique_ptr<app::QuitAfterFirstPaint> benchmarkExit;
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        benchmarkExit = std::make_unique<app::QuitAfterFirstPaint>();

    platform::QtHelpViewer help;
    platform::QtMessageBoxService messageBox(help);
    help.setMessageBox(&messageBox);
    platform::QtClipboard clipboard;
    platform::QtFileDialog fileDialog;
    platform::QtFileSystem files;
    platform::QtDesktop desktop;
    platform::QtAppInfo appInfo;
    const platform::Services services{messageBox, clipboard, fileDialog, help,
                                      files,      desktop,   appInfo};

    codegen::MsgboxSetting setting;
    return app::Main(setting, services, &application);
}
