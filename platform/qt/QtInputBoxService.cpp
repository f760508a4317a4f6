#include "QtInputBoxService.h"

#include <QApplication>

#include "InputBoxWindow.h"
#include "QtConvert.h"
#include "presenter/InputBoxModel.h"

namespace platform {

QtInputBoxService::QtInputBoxService(HelpViewer& help) : m_help(help) {}

std::optional<std::u16string> QtInputBoxService::show(const codegen::InputboxSetting& setting,
                                                      WindowHandle parent) {
    const presenter::InputBoxModel model(setting);
    QWidget* over = parent ? widgetOf(parent) : QApplication::activeWindow();
    InputBoxWindow box(model, over);
    box.onHelp = [this, &box, &model] {
        m_help.showHelp(model.helpFile(), HelpCommand::Context, model.helpContext(), handleOf(&box));
    };
    // A box over our window blocks that window only, so that a help viewer
    // the user has open stays usable; with no window under it, the program.
    box.setWindowModality(box.parentWidget() != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box.exec();
    return box.answer();
}

}  // namespace platform
