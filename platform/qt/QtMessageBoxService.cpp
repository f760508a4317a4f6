#include "QtMessageBoxService.h"

#include <QApplication>
#include <QTimer>

#include "MessageBoxWindow.h"
#include "QtConvert.h"
#include "presenter/MessageBoxModel.h"

namespace platform {

QtMessageBoxService::QtMessageBoxService(HelpViewer& help, Clipboard& clipboard)
    : m_help(help), m_clipboard(clipboard) {}

int QtMessageBoxService::show(const std::u16string& prompt, codegen::StyleValue style,
                              const std::optional<std::u16string>& title,
                              const std::u16string& helpFile, std::int32_t helpContext) {
    const presenter::MessageBoxModel model(prompt, style, title);
    const codegen::DecodedStyle& decoded = model.style();
    MessageBoxWindow box(model, QApplication::activeWindow());
    // Help on the context, as VB's box offers it (F1, and the Help button when
    // the style asks for one); neither answers the box, and without a help
    // file they do nothing.
    box.onHelp = [this, &box, &helpFile, helpContext] {
        if (!helpFile.empty())
            m_help.showHelp(helpFile, HelpCommand::Context, helpContext, handleOf(&box));
    };
    // A clipboard held by another program misses this copy, as it does on
    // Windows: the box has no place to say so.
    box.onCopy = [this, &model] { static_cast<void>(m_clipboard.setText(model.copyText())); };

    // A box over our window blocks that window only, so that a help viewer the
    // user has open stays usable, as a separate help program would. A system
    // modal box, or one with no window under it, blocks the whole program.
    box.setWindowModality(box.parentWidget() != nullptr && !decoded.systemModal
                              ? Qt::WindowModal
                              : Qt::ApplicationModal);
    // There is no system-wide modality here; staying on top of every other
    // window is the nearest a user can see.
    if (decoded.systemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (decoded.setForeground) {
        // Once the box is shown, inside its own event loop.
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    box.exec();
    return box.answer();
}

}  // namespace platform
