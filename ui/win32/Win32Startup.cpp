/*
 * Runs the builder window as the front end of the shared start-up sequence. Main hands a
 * Win32FrontEnd to presenter::RunStartup, which works through its overrides. loadWindow has to
 * succeed before presenter, centerWindow or runWindow is called, since those dereference the
 * window or presenter without a check.
 */
#include "Win32Startup.h"

#include <memory>
#include <stdexcept>

#include "Win32BuilderWindow.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32MessageBoxService.h"
#include "presenter/BuilderPresenter.h"

namespace ui::win32 {

// Half the leftover space goes on each side: a 400 pixel wide window on a 1920 pixel screen gets x
// = 760. A window larger than the screen gets a negative position, 2000 on 1920 giving -40.
platform::Point CenteredPosition(platform::Size size, platform::Size screen) {
    return {(screen.width - size.width) / 2, (screen.height - size.height) / 2};
}

namespace {

// The Win32 window as start-up's front end: the window and its presenter,
// the boxes and the clipboard owned by it while it runs.
class Win32FrontEnd : public presenter::FrontEnd {
public:
    Win32FrontEnd(HINSTANCE instance, const platform::Services& services, const OwnedServices& owned,
                  const BeforeShow& beforeShow)
        : m_instance(instance), m_services(services), m_owned(owned), m_beforeShow(beforeShow) {}
    ~Win32FrontEnd() override { unloadWindow(); }
    Win32FrontEnd(const Win32FrontEnd&) = delete;
    Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

    void loadWindow(codegen::MsgboxSetting& setting, presenter::ShellActions& shell) override {
        m_window = std::make_unique<Win32BuilderWindow>(m_instance);
        // A throw here leaves m_presenter null, which unloadWindow copes with.
        if (!m_window->create()) throw std::runtime_error("The window could not be created.");
        m_presenter = std::make_unique<presenter::BuilderPresenter>(setting, m_services, *m_window);
        m_presenter->setShellActions(&shell);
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
        m_window->setFailureHandler(onFailure);
        // The hook is optional; it runs while the window is built but showModal has not yet
        // started.
        if (m_beforeShow) m_beforeShow(*m_window, *m_presenter);
        m_window->showModal();
    }
    // Also called by the destructor, so it must tolerate a second call or a load that failed
    // halfway.
    void unloadWindow() noexcept override {
        // No box has an owner any more; the window and its logic go.
        m_owned.messageBox.setOwner(nullptr);
        m_owned.clipboard.setOwner(nullptr);
        // The window lets go of the presenter before it is destroyed, and the presenter, built on
        // a reference to the window, goes before the window.
        if (m_window) m_window->setPresenter(nullptr);
        m_presenter.reset();
        m_window.reset();
    }

private:
    HINSTANCE m_instance;
    const platform::Services& m_services;
    OwnedServices m_owned;
    // Held by reference, so the caller's hook must outlive this object.
    const BeforeShow& m_beforeShow;
    std::unique_ptr<Win32BuilderWindow> m_window;
    std::unique_ptr<presenter::BuilderPresenter> m_presenter;
};

}  // namespace

int Main(HINSTANCE instance, codegen::MsgboxSetting& setting, const platform::Services& services,
         const OwnedServices& owned, const BeforeShow& beforeShow) {
    Win32FrontEnd frontEnd(instance, services, owned, beforeShow);
    return presenter::RunStartup(setting, services, frontEnd);
}

}  // namespace ui::win32
