#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codegen/MsgboxStyle.h"

namespace platform {

// Button codes a message box returns.
using codegen::ButtonCode;
using enum codegen::ButtonCode;

// The application title, shown on any box for which the caller gives none.
inline constexpr std::u16string_view kApplicationTitle = u"VB Alertsmith";

// The platform's modal message box.
class MessageBoxService {
public:
    MessageBoxService() = default;
    MessageBoxService(const MessageBoxService&) = delete;
    MessageBoxService& operator=(const MessageBoxService&) = delete;
    virtual ~MessageBoxService() = default;

    // Shows `prompt` (CR, or CR LF, breaks a line) with the style value's buttons,
    // icon, default button and modality; blocks until answered; returns the
    // button code 1..7. No title shows kApplicationTitle. A non-empty helpFile
    // offers help on helpContext without closing the box.
    virtual int show(const std::u16string& prompt, codegen::StyleValue style = 0,
                     const std::optional<std::u16string>& title = std::nullopt,
                     const std::u16string& helpFile = {}, std::int32_t helpContext = 0) = 0;
};

}  // namespace platform
