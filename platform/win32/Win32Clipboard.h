#pragma once

#include <windows.h>

#include "platform/Clipboard.h"

namespace platform {

// The clipboard as Unicode text (CF_UNICODETEXT), line breaks (CR LF) kept.
class Win32Clipboard : public Clipboard {
public:
    Win32Clipboard() = default;

    // The window that owns what is copied from now on.
    void setOwner(HWND owner) { m_owner = owner; }

    [[nodiscard]] bool setText(const std::u16string& text) override;
    std::u16string text() override;

private:
    HWND m_owner = nullptr;
};

}  // namespace platform
