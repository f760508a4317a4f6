#pragma once

#include "platform/HelpViewer.h"
#include "platform/InputBoxService.h"

namespace platform {

// The input box service, drawn as VB's runtime draws its input box
// (InputBoxWindow) at the setting's X and Y or VB's own place; Help (the
// button, F1) opens the help viewer at the setting's context over the box
// without answering it.
class QtInputBoxService : public InputBoxService {
public:
    explicit QtInputBoxService(HelpViewer& help);

    std::optional<std::u16string> show(const codegen::InputboxSetting& setting,
                                       WindowHandle parent) override;

private:
    HelpViewer& m_help;
};

}  // namespace platform
