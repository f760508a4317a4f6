#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/EditCommand.h"

namespace ui::win32 {

// The program's arguments (without its own name), as UTF-8, from the
// process's command line as Windows splits it.
[[nodiscard]] std::vector<std::string> ProgramArguments();

// The command line on Windows, when the arguments ask for it: the same
// options, output bytes and exit statuses as the Linux program, and no window.
// It reads and writes the handles the program was given when they are
// redirected (a pipe, a file), and otherwise the console of the program that
// started it; a program started with neither (from Explorer, a shortcut)
// has nowhere to print and says nothing. Returns the exit status, or nothing
// when the arguments ask for the window.
[[nodiscard]] std::optional<int> RunCommandLineIfAsked(const std::vector<std::string>& arguments);

// --edit, when the arguments ask for it: the text read from the same handles,
// the window run in a process of its own (the program again, which runs it
// here with `runWindowHere`), and the text written back (cli::RunEdit); a
// window process that fails or ends before its time leaves the text to this
// one. Returns the exit status, or nothing when the arguments ask for no edit.
[[nodiscard]] std::optional<int> RunEditIfAsked(const std::vector<std::string>& arguments,
                                                const cli::EditWindowRunner& runWindowHere);

}  // namespace ui::win32
