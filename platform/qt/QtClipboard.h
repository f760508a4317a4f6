#pragma once

#include "platform/Clipboard.h"

namespace platform {

// The desktop clipboard (the one Ctrl+V pastes from), as plain text.
class QtClipboard : public Clipboard {
public:
    QtClipboard() = default;
    [[nodiscard]] bool setText(const std::u16string& text) override;
    [[nodiscard]] std::u16string text() override;
};

}  // namespace platform
