#pragma once

#include "platform/Clipboard.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxService.h"

namespace platform {

// The message box service, drawn as Windows 10 and 11 draw the boxes the
// programs it previews will show (MessageBoxWindow): the set's buttons in
// their fixed order on every desktop, the default button focused, Esc and
// the close button only where the set has a way out (Cancel, or a lone OK),
// and a Help button that opens the help viewer over the box without
// answering it. Ctrl+C copies the box's text to the clipboard, as on Windows.
class QtMessageBoxService : public MessageBoxService {
public:
    QtMessageBoxService(HelpViewer& help, Clipboard& clipboard);

    int show(const std::u16string& prompt, codegen::StyleValue style = 0,
             const std::optional<std::u16string>& title = std::nullopt,
             const std::u16string& helpFile = {}, std::int32_t helpContext = 0) override;

private:
    HelpViewer& m_help;
    Clipboard& m_clipboard;
};

}  // namespace platform
