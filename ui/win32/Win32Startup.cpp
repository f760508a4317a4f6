#include "Win32Startup.h"

#include <memory>
#include <stdexcept>

#include "Win32BuilderWindow.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32MessageBoxService.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/ErrorReport.h"
#include "presenter/ShellCommands.h"

namespace ui::win32 {

platform::Point CenteredPosition(platform::Size size, platform::Size screen) {
    return {(screen.width - size.width) / 2, (screen.height - size.height) / 2};
}

int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned) {
    presenter::ShellCommands shell(services);
    std::unique_ptr<Win32BuilderWindow> window;
    std::unique_ptr<presenter::BuilderPresenter> presenter;
    try {
        codegen::InitMsgboxSetting(setting);

        window = std::make_unique<Win32BuilderWindow>(instance);
        if (!window->create()) throw std::runtime_error("The window could not be created.");
        presenter = std::make_unique<presenter::BuilderPresenter>(setting, services, *window);
        presenter->setShellActions(&shell);
        window->setPresenter(presenter.get());
        owned.messageBox.setOwner(window->hwnd());
        owned.clipboard.setOwner(window->hwnd());
        shell.Load();

        const platform::Point position =
            CenteredPosition(window->outerSize(), services.desktop.screenSize());
        window->moveTo(position.x, position.y);

        presenter->ChangePasteSetting();

        window->setFailureHandler([&services](const std::exception_ptr& failure) {
            presenter::ShowErrorReport(services.messageBox, presenter::DescribeFailure(failure));
        });
        window->showModal();
    } catch (...) {
        const presenter::FailureReport failure = presenter::DescribeFailure(std::current_exception());
        owned.messageBox.setOwner(nullptr);
        presenter::ShowErrorReport(services.messageBox, failure);
        services.desktop.endProgram(kStartupFailureExitCode);
        return kStartupFailureExitCode;
    }
    // Unload: the window and its logic go; no box has an owner any more.
    owned.messageBox.setOwner(nullptr);
    owned.clipboard.setOwner(nullptr);
    presenter.reset();
    window.reset();
    return 0;
}

}  // namespace ui::win32
