#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "codegen/TargetLanguage.h"
#include "presenter/CopyTarget.h"

namespace cli {

// Whether the program's arguments ask for the command line (--code, --read,
// --help, --version, or any other option of two dashes that is neither the
// start-up benchmark's switch nor one of Qt's own) instead of the window.
[[nodiscard]] bool WantsCommandLine(int argc, const char* const* argv);

// Runs the command line over `arguments` (the program's, without its name):
// prints on `out` and `err`, reads `in` only for --read, and returns the exit
// status: 0 done, 1 a call that could not be read, 2 a bad option or value.
// Needs no display and no toolkit.
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err);

// How the code is copied, as --style and --language say.
struct CopyOptions {
    presenter::CopyStyle style = presenter::CopyStyle::Number;
    codegen::TargetLanguage language = codegen::TargetLanguage::VisualBasic;
};

// The options after --edit (the first of `arguments`), read from the same
// table as --code's and --read's: the line that names the first wrong one,
// or nothing.
[[nodiscard]] std::optional<std::string> ReadEditOptions(const std::vector<std::string>& arguments,
                                                         CopyOptions& options);

}  // namespace cli
