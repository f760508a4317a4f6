#include "frmMsgMain.h"

#include "ShellActions.h"

namespace ui {

frmMsgMain::frmMsgMain(codegen::MsgboxSetting&, const platform::Services&, QWidget* parent)
    : QMainWindow(parent) {}

frmMsgMain::~frmMsgMain() = default;

void frmMsgMain::setShellActions(ShellActions*) {}
void frmMsgMain::PasteMsgboxDeclaration() {}
void frmMsgMain::RestoreScrDefault() {}
QString frmMsgMain::ConvertTextForMsgbox(const QString&) const { return {}; }
void frmMsgMain::ChangePasteSetting() {}

}  // namespace ui
