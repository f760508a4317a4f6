#pragma once

#include "presenter/CopyTarget.h"

// The window's start, in a library of its own (the window library) that the
// program loads only when the window is to start: the command line then never
// maps the toolkit's libraries, and answers in a few milliseconds.
namespace app {

// The name under which the window library exports its start, and its type:
// the program's own argc and argv; returns the program's exit status.
inline constexpr const char* kWindowMainSymbol = "alertsmith_window_main";
using WindowMainFunction = int (*)(int argc, char* argv[]);

// The window's start for an edit of a call where it stands: opened as `start`
// says, its copies offered to `target`; argc and argv are the toolkit's only.
inline constexpr const char* kWindowEditSymbol = "alertsmith_window_edit";
using WindowEditFunction = int (*)(int argc, char* argv[], const presenter::EditStart& start,
                                   presenter::CopyTarget& target);

}  // namespace app
