#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

// Button codes a message box returns.
enum ButtonCode : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// The application title, shown on any box for which the caller gives none.
inline const QString kApplicationTitle = QStringLiteral("VB Alertsmith");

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
    virtual int show(const QString& prompt, int style = 0,
                     const std::optional<QString>& title = std::nullopt,
                     const QString& helpFile = QString(), std::int32_t helpContext = 0) = 0;
};

}  // namespace platform
