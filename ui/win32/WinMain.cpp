// The Windows program's entry point: the command line when its arguments ask
// for it, else the Win32 services, the setting, and start-up.

#include <windows.h>

#include <commctrl.h>

#include "Win32CommandLine.h"
#include "Win32Startup.h"
#include "platform/win32/Win32AppInfo.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32MessageBoxService.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    if (const auto status = ui::win32::RunCommandLineIfAsked(ui::win32::ProgramArguments()))
        return *status;

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    platform::Win32HelpViewer help;
    platform::Win32MessageBoxService messageBox(help);
    help.setMessageBox(&messageBox);
    platform::Win32Clipboard clipboard;
    platform::Win32FileDialog fileDialog;
    platform::Win32FileSystem files;
    platform::Win32Desktop desktop;
    platform::Win32AppInfo appInfo;
    const platform::Services services{messageBox, clipboard, fileDialog, help,
                                      files,      desktop,   appInfo};
    codegen::MsgboxSetting setting;
    return ui::win32::Main(instance, setting, services, {messageBox, clipboard});
}
