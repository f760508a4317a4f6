#include <QApplication>

#include "codegen/MsgboxSetting.h"
#include "ui/frmMsgMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return 0;
}
