/*
 * Ties a widget view, its presenter and the input design tables into one window, and forwards the
 * two setters to the presenter.
 */
#include "frmInputMain.h"

#include "presenter/InputFormDesign.h"

namespace ui {

namespace design = presenter::design;

// The presenter is handed *m_view, so m_view must stay declared before m_presenter in the class.
frmInputMain::frmInputMain(const platform::Services& services,
                           platform::InputBoxService& inputBox, QWidget* parent)
    : FormWindow(parent),
      m_view(std::make_unique<View>(*this)),
      m_presenter(services, inputBox, *m_view) {
    build(m_presenter.events(),
          FormTables{design::kInputControls, design::kInputMenu, design::kInputClientWidth,
                     design::kInputClientHeight},
          design::kInputWindowName, design::kInputWindowCaption,
          presenter::InputControlId::txtInput_0);
}

// Detaches here because the members are already destroyed when the base destructor runs.
frmInputMain::~frmInputMain() { detach(); }

void frmInputMain::setShellActions(presenter::ShellActions* shell) {
    m_presenter.setShellActions(shell);
}

void frmInputMain::setWindowOpener(presenter::WindowOpener* opener) {
    m_presenter.setWindowOpener(opener);
}

}  // namespace ui
