#pragma once

#include <iosfwd>
#include <string>

namespace ui::win32 {

// Whether this process is the one an edit started to run its window in (see
// RunEditWindowInChild). Asked once, at start: the mark is taken out of the
// environment, so that nothing started from the window inherits it.
[[nodiscard]] bool IsEditWindowProcess();

// In the window's process, once its edit has ended and all of its text is
// written: tells the process that started it with which status.
void TellEditOutcome(int status);

// The window of an edit, run in a process of its own: this program again, with
// the same command line, given `input` (the whole text this process read) on
// its standard input. Whatever ends that process before its time (a window that
// cannot start, a crash, the process ended from outside), the text is still
// here and goes back from this process.
//
// When the window process ended the edit with the call replaced (status 0),
// its text is written to `out` and this process ends with its status, as it
// would have ended itself; this function then does not return. Otherwise
// it returns 0 when the window was closed without a copy (the text goes back
// unchanged, cancelled), and 1 when it failed, with the reason on `err`.
int RunEditWindowInChild(const std::string& input, std::ostream& out, std::ostream& err);

}  // namespace ui::win32
