#pragma once

#include <memory>

#include "FormWindow.h"
#include "platform/InputBoxService.h"
#include "platform/Services.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/InputBuilderView.h"

namespace presenter {
class ShellActions;
class WindowOpener;
}  // namespace presenter

namespace ui {

// The InputBox Builder window, a view of its presenter built from its own
// design tables (presenter/InputFormDesign.h) by the same machinery as the
// builder window: "txtInput(0)" to "txtInput(7)", "cmdShow", "cmdPaste",
// "mnuExtChrW" and so on are its controls' and entries' object names.
class frmInputMain : public FormWindow<presenter::InputForm> {
    Q_OBJECT
public:
    frmInputMain(const platform::Services& services, platform::InputBoxService& inputBox,
                 QWidget* parent = nullptr);
    ~frmInputMain() override;

    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(presenter::ShellActions* shell);
    // Exit Program! ends the program there; until it is set it closes this window.
    void setWindowOpener(presenter::WindowOpener* opener);
    [[nodiscard]] presenter::InputBuilderPresenter& presenter() { return m_presenter; }

private:
    using View = WidgetView<presenter::InputForm, presenter::InputBuilderView>;

    std::unique_ptr<View> m_view;
    presenter::InputBuilderPresenter m_presenter;
};

}  // namespace ui
