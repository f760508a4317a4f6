// The program: the command line when its arguments ask for it (before any Qt
// object exists, so that it needs no display), else its display platform, the
// platform's services, then Main. The switch --quit-after-show is for
// benchmarking start-up only: the program ends with status 0 once its window is
// shown and first painted.
#include <QStringList>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/PlatformChoice.h"
#include "app/QuitAfterFirstPaint.h"
#include "app/ShellApplication.h"
#include "app/modMain.h"
#include "cli/CommandLine.h"
#include "codegen/MsgboxSetting.h"
#include "platform/qt/QtAppInfo.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtFileSystem.h"
#include "ui/QtHelpViewer.h"
#include "platform/qt/QtMessageBoxService.h"

int main(int argc, char* argv[]) {
    if (cli::WantsCommandLine(argc, argv))
        return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                                   std::cout, std::cerr);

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
