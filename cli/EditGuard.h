#pragma once

// What keeps an edit's text safe while the window is open: the window runs in a
// process of its own, and the signals that would end the program end only the
// wait for the window. Where the system has no such processes (Windows) the
// window runs in this process and the signals keep their usual effect.

#include <functional>
#include <optional>
#include <string>

namespace cli {

// How a window of an edit ended.
struct WindowEnd {
    int status = 1;                   // the window's status: 0 after a normal end
    std::optional<std::string> text;  // the edited text, when a copy ended the edit
    std::string said;                 // the one line that says why it failed, if it did
};

// From construction on, SIGTERM, SIGHUP, SIGINT and SIGQUIT no longer end the
// program: the first one is noted (Caught) and ends a wait in RunWindowApart.
// A broken pipe makes a write fail instead of ending the program. The earlier
// handling comes back at destruction.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal noted, or 0.
    [[nodiscard]] static int Caught();
};

// While it lives, the stop signals wait: a write that has begun is not cut short,
// so that the text is written whole or not at all.
class StopSignalsHeld {
public:
    StopSignalsHeld();
    ~StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    bool m_held = false;
};

// Runs `window` in a child process and returns how it ended. A child that ends
// before it has said so (a crash, a display that is gone, a kill) or a stop
// signal to this process (the child is then ended) gives status 1, no text, and
// the one line that says what happened; what the child wrote on standard error
// is kept back, but for a line of the program's own. Standard output is the
// user's text: the child writes nothing there.
[[nodiscard]] WindowEnd RunWindowApart(const std::function<WindowEnd()>& window);

// A stop signal's line: "the edit was stopped (Terminated)".
[[nodiscard]] std::string StoppedLine(int signal);

}  // namespace cli
