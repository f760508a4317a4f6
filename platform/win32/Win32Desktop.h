#pragma once

#include "platform/Desktop.h"

namespace platform {

// The beep, the screen, the user's long date form and the end of the
// program, as Windows has them.
class Win32Desktop : public Desktop {
public:
    Win32Desktop() = default;
    void beep() override;
    // The primary monitor in pixels; it starts at (0, 0) on Windows.
    Size screenSize() override;
    std::u16string longDate(const DateTime& when) override;
    [[noreturn]] void endProgram(int exitCode) override;
};

}  // namespace platform
