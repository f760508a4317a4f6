#include "Win32Startup.h"

#include <memory>
#include <stdexcept>

#include "Win32BuilderWindow.h"
#include "Win32InputBuilderWindow.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32InputBoxService.h"
#include "platform/win32/Win32MessageBoxService.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/WindowOpener.h"

namespace ui::win32 {

platform::Point CenteredPosition(platform::Size size, platform::Size screen) {
    return {(screen.width - size.width) / 2, (screen.height - size.height) / 2};
}

namespace {

// The InputBox Builder window with its presenter, and the boxes and the
// clipboard it owns: the boxes a window opens stand over it.
class InputBuilder {
public:
    InputBuilder(HINSTANCE instance, const platform::Services& services, platform::InputBoxService& inputBox)
        : m_messageBox(services.help),
          m_services{m_messageBox,    m_clipboard,       services.fileDialog, services.help,
                     services.files, services.desktop, services.appInfo},
          m_window(instance),
          m_presenter(m_services, inputBox, m_window) {}
    InputBuilder(const InputBuilder&) = delete;
    InputBuilder& operator=(const InputBuilder&) = delete;
    ~InputBuilder() { m_window.setPresenter(nullptr); }

    // Builds the window, hidden, and hands it to its presenter and the
    // services it owns. False when Windows refused to make it.
    bool create(presenter::ShellActions& shell, presenter::WindowOpener& opener,
                const Win32InputBuilderWindow::FailureHandler& onFailure) {
        if (!m_window.create()) return false;
        m_presenter.setShellActions(&shell);
        m_presenter.setWindowOpener(&opener);
        m_window.setPresenter(&m_presenter);
        m_window.setFailureHandler(onFailure);
        m_messageBox.setOwner(m_window.hwnd());
        m_clipboard.setOwner(m_window.hwnd());
        return true;
    }
    [[nodiscard]] Win32InputBuilderWindow& window() { return m_window; }
    [[nodiscard]] presenter::InputBuilderPresenter& presenter() { return m_presenter; }

private:
    platform::Win32MessageBoxService m_messageBox;
    platform::Win32Clipboard m_clipboard;
    platform::Services m_services;
    Win32InputBuilderWindow m_window;
    presenter::InputBuilderPresenter m_presenter;
};

// The Win32 window as start-up's front end: the window and its presenter,
// the boxes and the clipboard owned by it while it runs; and the program's
// other window, the InputBox Builder, opened from it.
class Win32FrontEnd : public presenter::FrontEnd, public presenter::WindowOpener {
public:
    Win32FrontEnd(HINSTANCE instance, const platform::Services& services, const OwnedServices& owned,
                  const BeforeShow& beforeShow)
        : m_instance(instance),
          m_services(services),
          m_owned(owned),
          m_beforeShow(beforeShow),
          m_inputBox(services.help) {}
    ~Win32FrontEnd() override { unloadWindow(); }
    Win32FrontEnd(const Win32FrontEnd&) = delete;
    Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

    void loadWindow(codegen::MsgboxSetting& setting, presenter::ShellActions& shell) override {
        m_window = std::make_unique<Win32BuilderWindow>(m_instance);
        if (!m_window->create()) throw std::runtime_error("The window could not be created.");
        m_presenter = std::make_unique<presenter::BuilderPresenter>(setting, m_services, *m_window);
        m_presenter->setShellActions(&shell);
        m_presenter->setWindowOpener(this);
        m_shell = &shell;
        m_window->setPresenter(m_presenter.get());
        m_owned.messageBox.setOwner(m_window->hwnd());
        m_owned.clipboard.setOwner(m_window->hwnd());
    }
    presenter::BuilderPresenter& presenter() override { return *m_presenter; }
    void centerWindow() override {
        const platform::Point position =
            CenteredPosition(m_window->outerSize(), m_services.desktop.screenSize());
        m_window->moveTo(position.x, position.y);
    }
    void runWindow(const FailureHandler& onFailure) override {
        m_onFailure = onFailure;
        m_window->setFailureHandler(onFailure);
        if (m_beforeShow) m_beforeShow(*m_window, *m_presenter);
        m_window->showModal();
    }
    void unloadWindow() noexcept override {
        // No box has an owner any more; the window and its logic go.
        m_owned.messageBox.setOwner(nullptr);
        m_owned.clipboard.setOwner(nullptr);
        m_input.reset();
        if (m_window) m_window->setPresenter(nullptr);
        m_presenter.reset();
        m_window.reset();
    }

    // presenter::WindowOpener
    void openInputBoxBuilder() override {
        // A window the user closed is made again, in its design state.
        if (!m_input || m_input->window().destroyed()) {
            m_input.reset();
            auto input = std::make_unique<InputBuilder>(m_instance, m_services, m_inputBox);
            if (!input->create(*m_shell, *this, m_onFailure))
                throw std::runtime_error("The InputBox Builder window could not be created.");
            const platform::Point position =
                CenteredPosition(input->window().outerSize(), m_services.desktop.screenSize());
            input->window().moveTo(position.x, position.y);
            m_input = std::move(input);
        }
        m_input->window().showAndActivate();
    }
    void exitProgram() override {
        // The builder window's end is the program's: its message loop ends.
        if (m_input) m_input->window().close();
        if (m_window) m_window->close();
    }
    void showMessageBoxCall(const codegen::CallReading& read) override {
        m_presenter->ShowCall(read);
        m_window->showAndActivate();
    }
    void showInputBoxCall(const codegen::InputCallReading& read) override {
        openInputBoxBuilder();
        m_input->presenter().ShowCall(read);
    }

private:
    HINSTANCE m_instance;
    const platform::Services& m_services;
    OwnedServices m_owned;
    const BeforeShow& m_beforeShow;
    platform::Win32InputBoxService m_inputBox;
    presenter::ShellActions* m_shell = nullptr;
    FailureHandler m_onFailure;
    std::unique_ptr<Win32BuilderWindow> m_window;
    std::unique_ptr<presenter::BuilderPresenter> m_presenter;
    // Declared after the builder window, so that it goes first.
    std::unique_ptr<InputBuilder> m_input;
};

}  // namespace

int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned, const BeforeShow& beforeShow) {
    Win32FrontEnd frontEnd(instance, services, owned, beforeShow);
    return presenter::RunStartup(setting, services, frontEnd);
}

}  // namespace ui::win32
