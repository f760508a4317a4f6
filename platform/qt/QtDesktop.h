#pragma once

#include "platform/Desktop.h"

namespace platform {

// The beep, the primary screen and the end of the program, through Qt.
class QtDesktop : public Desktop {
public:
    QtDesktop() = default;
    void beep() override;
    QSize screenSize() override;
    QPoint screenOrigin() override;
    [[noreturn]] void endProgram(int exitCode) override;
};

}  // namespace platform
