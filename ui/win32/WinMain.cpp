// The Windows program's entry point: the command line when its arguments ask
// for it, else the Win32 services, the setting, and start-up (for an edit of a
// call, with the window set to the call).

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "Win32BuilderWindow.h"
#include "Win32CommandLine.h"
#include "Win32Startup.h"
#include "platform/win32/Win32AppInfo.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FileDialog.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32HelpViewer.h"
#include "platform/win32/Win32MessageBoxService.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/WindowEvents.h"

namespace {

// The window set up for an edit as a user would set it: the copy style and
// the language chosen, then the call read in as Read Call from Clipboard
// reads it; its copies go to the edit before the clipboard.
void PrepareEdit(ui::win32::Win32BuilderWindow& window, presenter::BuilderPresenter& presenter,
                 const presenter::EditStart& start, presenter::CopyTarget& target) {
    using presenter::ControlId;
    if (start.style != presenter::CopyStyle::Number) {
        window.selectOption(ControlId::optPasteSettings_1);
        presenter.events().clicked(ControlId::optPasteSettings_1);
        if (start.style == presenter::CopyStyle::OmitDefault) {
            SendMessageW(window.control(ControlId::chkOmitDefault), BM_SETCHECK, BST_CHECKED, 0);
            presenter.events().clicked(ControlId::chkOmitDefault);
        }
    }
    if (start.language == codegen::TargetLanguage::LibreOfficeBasic)
        presenter.events().menuChosen(presenter::MenuId::mnuExtLangLibreOffice);
    if (start.call) presenter.ShowCall(*start.call);
    presenter.setCopyTarget(&target);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> arguments = ui::win32::ProgramArguments();
    if (const auto status = ui::win32::RunCommandLineIfAsked(arguments)) return *status;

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
    const ui::win32::OwnedServices owned{messageBox, clipboard};
    const auto edit = ui::win32::RunEditIfAsked(
        arguments, [&](const presenter::EditStart& start, presenter::CopyTarget& target,
                       std::ostream&) {
            const auto prepare = [&start, &target](ui::win32::Win32BuilderWindow& window,
                                                   presenter::BuilderPresenter& presenter) {
                PrepareEdit(window, presenter, start, target);
            };
            // An InputBox call: the InputBox Builder, over the builder
            // window, is the edit's window.
            if (start.inputCall) {
                const ui::win32::InputEdit input{*start.inputCall, target};
                return ui::win32::Main(instance, setting, services, owned, prepare, &input);
            }
            return ui::win32::Main(instance, setting, services, owned, prepare);
        });
    if (edit) return *edit;
    return ui::win32::Main(instance, setting, services, owned);
}
