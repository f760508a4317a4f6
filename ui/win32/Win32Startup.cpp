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

// Half the leftover space goes on each side: a 400 pixel wide window on a 1920 pixel screen gets x
// = 760. A window larger than the screen gets a negative position, 2000 on 1920 giving -40.
platform::Point CenteredPosition(platform::Size size, platform::Size screen) {
    return {(screen.width - size.width) / 2, (screen.height - size.height) / 2};
}

namespace {

// The InputBox Builder window with its presenter.
class InputBuilder {
public:
    InputBuilder(HINSTANCE instance, const platform::Services& services, platform::InputBoxService& inputBox)
        : m_window(instance), m_presenter(services, inputBox, m_window) {}
    InputBuilder(const InputBuilder&) = delete;
    InputBuilder& operator=(const InputBuilder&) = delete;
    ~InputBuilder() { m_window.setPresenter(nullptr); }

    [[nodiscard]] Win32InputBuilderWindow& window() { return m_window; }
    [[nodiscard]] presenter::InputBuilderPresenter& presenter() { return m_presenter; }

private:
    Win32InputBuilderWindow m_window;
    presenter::InputBuilderPresenter m_presenter;
};

// The Win32 window as start-up's front end: the window and its presenter,
// and the program's other window, the InputBox Builder, opened from it. The
// boxes and the clipboard are owned by the window in use while it runs: a
// box stands over the window it was asked from, and keeps it waiting.
class Win32FrontEnd : public presenter::FrontEnd, public presenter::WindowOpener {
public:
    Win32FrontEnd(HINSTANCE instance, const platform::Services& services, const OwnedServices& owned,
                  const BeforeShow& beforeShow, const InputEdit* inputEdit)
        : m_instance(instance),
          m_services(services),
          m_owned(owned),
          m_beforeShow(beforeShow),
          m_inputEdit(inputEdit),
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
        m_window->setUseHandler([this](bool inUse) {
            if (inUse) own(m_window->hwnd());
        });
        own(m_window->hwnd());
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
        if (m_inputEdit == nullptr) {
            m_window->showModal();
            return;
        }
        m_window->showModal([this] {
            showInputBoxCall(m_inputEdit->call);
            m_input->presenter().setCopyTarget(&m_inputEdit->target);
        });
    }
    void unloadWindow() noexcept override {
        // The windows and their logic go, the InputBox Builder first; no box
        // has an owner any more.
        m_input.reset();
        m_owned.messageBox.setOwner(nullptr);
        m_owned.clipboard.setOwner(nullptr);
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
            Win32InputBuilderWindow& window = input->window();
            if (!window.create())
                throw std::runtime_error("The InputBox Builder window could not be created.");
            input->presenter().setShellActions(m_shell);
            input->presenter().setWindowOpener(this);
            window.setPresenter(&input->presenter());
            window.setFailureHandler(m_onFailure);
            // Once it is gone, the builder window owns the boxes again.
            window.setUseHandler([this, &window](bool inUse) {
                own(inUse ? window.hwnd() : m_window->hwnd());
                // An edit's InputBox Builder is the edit's window.
                if (!inUse && m_inputEdit != nullptr) m_window->close();
            });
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
    void own(HWND window) {
        m_owned.messageBox.setOwner(window);
        m_owned.clipboard.setOwner(window);
    }

    HINSTANCE m_instance;
    const platform::Services& m_services;
    OwnedServices m_owned;
    const BeforeShow& m_beforeShow;
    const InputEdit* m_inputEdit;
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
         const OwnedServices& owned, const BeforeShow& beforeShow, const InputEdit* inputEdit) {
    Win32FrontEnd frontEnd(instance, services, owned, beforeShow, inputEdit);
    return presenter::RunStartup(setting, services, frontEnd);
}

}  // namespace ui::win32
