/*
 * Joins the Qt builder window to its presenter. The constructor creates the view, then the
 * presenter that uses it, and last has the base class build the controls against the presenter's
 * events. The presenter then reads and changes controls by id through the nested view, while the
 * public routines forward to the presenter.
 */
#include "frmMsgMain.h"

#include <QRadioButton>
#include <cmath>

#include "platform/qt/QtConvert.h"
#include "presenter/FormDesign.h"
#include "presenter/ShellActions.h"

namespace ui {

namespace design = presenter::design;

namespace {

using presenter::ControlId;

}  // namespace

// ---------------------------------------------------------------------------
// The view the presenter reaches: the window's controls by their ids

class frmMsgMain::View : public WidgetView<presenter::MsgForm, presenter::BuilderView> {
public:
    using WidgetView::WidgetView;

    int selectedOption(presenter::OptionGroup group) const override {
        for (const Placed& placed : m_window.controls()) {
            const auto id = *m_window.idOf(placed.widget);
            // The group test must come first: the cast is unchecked, so only a control already
            // known to be an option may reach it.
            if (presenter::groupOf(id) == group &&
                static_cast<const QRadioButton*>(placed.widget)->isChecked())
                return presenter::controlIndex(id);
        }
        // No option of the group is checked; a found option gives its control index, not its id.
        return -1;
    }

    void selectOption(ControlId id) override {
        // An id whose control is not a radio button is ignored.
        if (auto* button = qobject_cast<QRadioButton*>(m_window.control(id)))
            button->setChecked(true);
    }

    void setDescription(ControlId id, const std::u16string& text) override {
        m_window.control(id)->setAccessibleDescription(platform::toQString(text));
    }
};

// ---------------------------------------------------------------------------
// Building

frmMsgMain::frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
                       QWidget* parent)
    : FormWindow(parent), m_view(std::make_unique<View>(*this)), m_presenter(setting, services, *m_view) {
    // Needs both members: m_view is declared before m_presenter, so the presenter's constructor
    // can take a reference to it.
    build(m_presenter.events(), FormTables{}, design::kWindowName, design::kWindowCaption,
          ControlId::txtSetting_0);
    // Where the design put it; start-up centres it before showing it.
    move(static_cast<int>(std::lround(design::kWindowLeft / design::kTwipsPerPixel)),
         static_cast<int>(std::lround(design::kWindowTop / design::kTwipsPerPixel)));
}

// Detaches while the presenter and view still exist; they are destroyed after this body, and the
// base class after them.
frmMsgMain::~frmMsgMain() { detach(); }

void frmMsgMain::setShellActions(presenter::ShellActions* shell) {
    m_presenter.setShellActions(shell);
}

// ---------------------------------------------------------------------------
// Public routines

void frmMsgMain::PasteMsgboxDeclaration() { m_presenter.PasteMsgboxDeclaration(); }

void frmMsgMain::RestoreScrDefault() { m_presenter.RestoreScrDefault(); }

QString frmMsgMain::ConvertTextForMsgbox(const QString& text) const {
    return platform::toQString(m_presenter.ConvertTextForMsgbox(text.toStdU16String()));
}

void frmMsgMain::ChangePasteSetting() { m_presenter.ChangePasteSetting(); }

}  // namespace ui
