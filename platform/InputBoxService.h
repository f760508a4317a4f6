#pragma once

#include <optional>
#include <string>

#include "codegen/InputboxSetting.h"
#include "WindowHandle.h"

namespace platform {

// The platform's input box, as VB's runtime shows it: the prompt, the title,
// the field holding the default text, OK, Cancel and, with a help file, Help;
// at the setting's X and Y, or VB's own place.
class InputBoxService {
public:
    InputBoxService() = default;
    InputBoxService(const InputBoxService&) = delete;
    InputBoxService& operator=(const InputBoxService&) = delete;
    virtual ~InputBoxService() = default;

    // Shows the box over `parent` and blocks until it is answered: the text
    // the field held at OK or Enter, or nothing at Cancel, Esc or the close
    // button. Help opens the setting's help file at its context and leaves
    // the box open.
    virtual std::optional<std::u16string> show(const codegen::InputboxSetting& setting,
                                               WindowHandle parent) = 0;
};

}  // namespace platform
