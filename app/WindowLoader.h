#pragma once

#include <iosfwd>
#include <string>

#include "presenter/CopyTarget.h"

namespace app {

// Where the window library is looked for, in this order: beside the program
// (the build folder, an unpacked copy), then in the private library folder of
// an installed tree, relative to the program's folder.
struct WindowLibraryPlaces {
    std::string programFolder;  // the folder of the running executable
    std::string fileName;       // the library's file name
    std::string installedFolder;  // relative to programFolder
};

// Loads the window library and runs its start with argc and argv. Returns the
// program's exit status; a library that is missing or cannot be loaded is
// named in one line on `err`, and the status is 1.
int RunWindow(const WindowLibraryPlaces& places, int argc, char* argv[], std::ostream& err);

// The same for an edit of a call: the window opens as `start` says and offers
// its copies to `target`. Standard output is held back while it runs (it is the
// user's text); what cannot start the window is named on `err`. The caller
// runs it in a process of its own (cli::RunEdit), which keeps the text.
int RunEditWindow(const WindowLibraryPlaces& places, const char* program,
                  const presenter::EditStart& start, presenter::CopyTarget& target,
                  std::ostream& err);

// The folder of the running executable (symbolic links resolved), or "" when
// the system does not say.
[[nodiscard]] std::string ProgramFolder();

}  // namespace app
