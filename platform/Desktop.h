#pragma once

#include <QPoint>
#include <QSize>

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
    virtual QSize screenSize() = 0;
    // Where the primary screen's top left corner lies on the desktop; with more
    // than one monitor it need not be (0, 0).
    virtual QPoint screenOrigin() { return {}; }
    // Ends the program at once with `exitCode`; a fake only records it, so
    // callers return straight after calling it.
    virtual void endProgram(int exitCode) = 0;
};

}  // namespace platform
