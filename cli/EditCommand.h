#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "presenter/CopyTarget.h"

namespace cli {

// Exit statuses of --edit besides 0 (the call replaced by the window's) and
// 1 (a call that could not be read, or a window that could not start) and 2
// (a bad option): the window was closed without a copy, and the text came back
// unchanged.
inline constexpr int kEditCancelled = 3;

// Whether the program's arguments ask for --edit.
[[nodiscard]] bool WantsEdit(int argc, const char* const* argv);

// Runs the window for an edit: it opens as `start` says, offers its copies to
// `target`, and returns when it has closed, with the window's exit status
// (0 after a normal end). What the window could not start for goes to `err`.
using EditWindowRunner = std::function<int(const presenter::EditStart& start,
                                           presenter::CopyTarget& target, std::ostream& err)>;

// Where the window of an edit runs: in this process (a stand-in window), or in
// a child process, which keeps the text safe from whatever ends the window.
enum class WindowProcess { Same, Own };

// --edit [--style STYLE] [--language LANG]: reads a text holding a call from `in`
// (UTF-8, or UTF-16 with a byte-order mark) and runs the window set to that
// call. `out` then gets the whole text back, in its own encoding and line
// breaks, and nothing else: with the call replaced by the window's call when
// Copy Code ended the edit (status 0), unchanged when the window was closed
// without it (kEditCancelled), when the call cannot be read (the "Not
// understood" line on `err`, no window, status 1) or when the options are bad
// (one line on `err`, status 2). A text with no call gets the window's call on
// a line of its own after it. In a process of its own, a window that ends
// otherwise (a stop signal to the program, a crash, a display gone) gives the
// text back unchanged, status 1, with one line on `err` that says why.
//
// The text's first call may be an InputBox call: `runInputWindow` then runs
// the InputBox Builder set to start.inputCall (start.call empty), whose copies
// go to target.takeInputCopy, and Copy Code there replaces the call as
// InputboxSplice does. Without `runInputWindow` such a text is refused
// (status 1, one line on `err`, the text back unchanged).
int RunEdit(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
            std::ostream& err, const EditWindowRunner& runWindow,
            WindowProcess process = WindowProcess::Same,
            const EditWindowRunner& runInputWindow = {});

}  // namespace cli
