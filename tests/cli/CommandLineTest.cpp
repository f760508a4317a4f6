// The command line through the real program, run as a process with no display:
// exit status, standard output and standard error, each exact.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
// after ProgramRun.h, whose runner the cases use
#include "CommandLineCases.h"

using cli_test::ProgramRun;
using cli_test::RunProgram;

namespace {

// Qt's own options, and the start-up benchmark's switch, still start the window
// (here offscreen, ending once it is painted).
TEST(CommandLineDispatch, ToolkitOptionsStartTheWindow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--platform", "offscreen", "--quit-after-show"},
          std::vector<std::string>{"-platform", "offscreen", "--quit-after-show"}}) {
        const ProgramRun run = RunProgram(args);
        EXPECT_EQ(run.status, 0) << args[0] << "\n" << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// The program alone, as a careless copy or a broken install leaves it: a window
// library that is missing or is no library is named in one line, status 1; the
// library in the installed tree's place, relative to the program, is found.
TEST(CommandLineDispatch, WindowLibraryIsLookedForBesideAndInTheInstalledTree) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "alertsmith-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "lib/alertsmith");
    const fs::path program = root / "bin/alertsmith";
    fs::copy_file(ALERTSMITH_PROGRAM, program);
    const fs::path library = root / "lib/alertsmith/libalertsmith-window.so";
    const std::vector<std::string> window = {"-platform", "offscreen", "--quit-after-show"};
    const auto runCopy = [&] { return RunProgram(window, {}, std::chrono::seconds(20), program); };

    ProgramRun run = runCopy();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "alertsmith: cannot start the window: libalertsmith-window.so is neither in " +
                           (root / "bin").string() + " nor in " + (root / "lib/alertsmith").string() +
                           "\n");

    { std::ofstream empty(library); }
    run = runCopy();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "alertsmith: cannot start the window: " + library.string() + ": file too short\n");

    fs::copy_file(ALERTSMITH_WINDOW_LIBRARY, library, fs::copy_options::overwrite_existing);
    run = runCopy();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    fs::remove_all(root);
}

// Output that cannot be written (a full disk, a closed descriptor) is a failure,
// named on standard error when that still works; a folder as standard input is
// named too. Run through the shell, which sets up each descriptor.
TEST(CommandLineWrites, AFailedWriteIsStatusOne) {
    const std::string noSpace = "alertsmith: cannot write to standard output: No space left on device\n";
    const std::string closed = "alertsmith: cannot write to standard output: Bad file descriptor\n";
    const struct {
        const char* redirection;
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {">/dev/full", {"--code", "x"}, "", 1, "", noSpace},
        {">&-", {"--code", "x"}, "", 1, "", closed},
        {">/dev/full", {"--read"}, "MsgBox \"a\"", 1, "", noSpace},
        {">/dev/full", {"--help"}, "", 1, "", noSpace},
        {">&-", {"--version"}, "", 1, "", closed},
        // The call is printed; the note after it cannot be.
        {"2>/dev/full", {"--read", "--language", "libreoffice"}, "MsgBox \"a\", vbMsgBoxHelpButton", 1,
         "msgbox \"a\", 0,\"\"\n", ""},
        {"2>&-", {"--read"}, "MsgBox x", 1, "", ""},
        {"</", {"--read"}, "", 1, "", "alertsmith: cannot read standard input: Is a directory\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"-c", std::string("exec \"$0\" \"$@\" ") + c.redirection,
                                              ALERTSMITH_PROGRAM};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunProgram(arguments, c.input, std::chrono::seconds(20), "/bin/sh");
        EXPECT_EQ(run.status, c.status) << c.redirection << ' ' << c.arguments[0];
        EXPECT_EQ(run.out, c.out) << c.redirection << ' ' << c.arguments[0];
        EXPECT_EQ(run.err, c.err) << c.redirection << ' ' << c.arguments[0];
    }
}

}  // namespace
