#pragma once

#include "platform/Desktop.h"

namespace platform {

// The beep, the primary screen and the end of the program, through Qt.
class QtDesktop : public Desktop {
public:
    QtDesktop() = default;
    void beep() override;
    Size screenSize() override;
    Point screenOrigin() override;
    std::u16string longDate(const DateTime& when) override;
    [[noreturn]] void endProgram(int exitCode) override;
};

}  // namespace platform
