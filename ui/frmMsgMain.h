#pragma once

#include <QMainWindow>
#include <QString>

#include "codegen/MsgboxSetting.h"
#include "platform/Services.h"

namespace ui {

class ShellActions;

// The builder window. Its controls carry their design names as object names,
// arrays with the index in parentheses: "txtSetting(0)", "optIcon(2)",
// "cmdDefaultButton(2)", "chkOmitDefault", "mnuHelAbout" and so on.
class frmMsgMain : public QMainWindow {
    Q_OBJECT
public:
    frmMsgMain(codegen::MsgboxSetting& setting, const platform::Services& services,
               QWidget* parent = nullptr);
    ~frmMsgMain() override;

    // The menu and F1 go here; until it is set they do nothing.
    void setShellActions(ShellActions* shell);

    // Puts the declaration of the current setting on the clipboard.
    void PasteMsgboxDeclaration();
    // Puts the options and fields back to their design values.
    void RestoreScrDefault();
    // The VB string expression of `text` (line breaks as in the message field).
    [[nodiscard]] QString ConvertTextForMsgbox(const QString& text) const;
    // Reads the copy-style option into CopyNumber and enables "Omit default".
    void ChangePasteSetting();

signals:
    // The window has been closed, by "&Exit Program!" or the window's own close.
    void unloaded();
};

}  // namespace ui
