#pragma once

#include <QString>
#include <memory>

#include "FormWindow.h"
#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"
#include "presenter/BuilderPresenter.h"
#include "presenter/BuilderView.h"

namespace presenter {
class ShellActions;
}

namespace ui {

// The builder window, a view of the builder's presenter: it builds its
// controls from the design tables, reports what Qt saw to the presenter's
// WindowEvents, and shows what the presenter tells it. Its controls carry
// their design names as object names, arrays with the index in parentheses:
// "txtSetting(0)", "optIcon(2)", "cmdDefaultButton(2)", "chkOmitDefault",
// "mnuHelAbout" and so on.
class frmMsgMain : public FormWindow<presenter::MsgForm> {
    Q_OBJECT
public:
    frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
               QWidget* parent = nullptr);
    ~frmMsgMain() override;

    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(presenter::ShellActions* shell);
    // The window's logic.
    [[nodiscard]] presenter::BuilderPresenter& presenter() { return m_presenter; }

    // Puts the declaration of the current setting on the clipboard.
    void PasteMsgboxDeclaration();
    // Puts the options and fields back to their design values.
    void RestoreScrDefault();
    // The VB string expression of `text` (line breaks as in the message field).
    [[nodiscard]] QString ConvertTextForMsgbox(const QString& text) const;
    // Reads the copy-style option into CopyNumber and enables "Omit default".
    void ChangePasteSetting();

private:
    class View;

    std::unique_ptr<View> m_view;
    presenter::BuilderPresenter m_presenter;
};

}  // namespace ui
