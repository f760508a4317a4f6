#pragma once

#include <string>

#include "DateTime.h"
#include "Geometry.h"

namespace platform {

// Small services of the desktop session.
class Desktop {
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    virtual ~Desktop() = default;

    // Sounds the system beep.
    virtual void beep() = 0;
    // The primary screen's size in pixels.
    virtual Size screenSize() = 0;
    // Where the primary screen's top left corner lies on the desktop; with more
    // than one monitor it need not be (0, 0).
    virtual Point screenOrigin() { return {}; }
    // The date of `when` (no time of day) in the user's long date form.
    virtual std::u16string longDate(const DateTime& when) = 0;
    // Ends the program at once with `exitCode`; a fake only records it, so
    // callers return straight after calling it.
    virtual void endProgram(int exitCode) = 0;
};

}  // namespace platform
