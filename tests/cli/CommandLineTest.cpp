// The command line through the real program, run as a process with no display:
// exit status, standard output and standard error, each exact.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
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
// A display that cannot be reached: the program's own reason, and nothing of
// the libraries under the toolkit (libwayland's XDG_RUNTIME_DIR complaint as
// the toolkit tries its next platform).
TEST(WindowStart, ABadDisplayIsSaidInTheProgramsOwnLineOnly) {
    for (const char* program : {"", " --edit"}) {
        const ProgramRun run = RunProgram(
            {"-c",
             std::string("unset XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM; DISPLAY=:65000 exec "
                         "\"$0\"") + program,
             ALERTSMITH_PROGRAM},
            "MsgBox \"a\"", std::chrono::seconds(20), "/bin/sh");
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_EQ(run.err,
                  "alertsmith: cannot connect to the display (DISPLAY=:65000): start it from a "
                  "desktop session\n")
            << program;
    }
}

// A reader that has gone (`| head -c1` that has its byte): the write fails
// with the reason, status 1, as on Windows; no silent end by SIGPIPE.
TEST(CommandLineWrites, ABrokenPipeIsStatusOneWithItsReason) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"--code", "x"}}) {
        int out[2];
        int err[2];
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(pipe(err), 0);
        close(out[0]);  // no one reads standard output
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            close(out[1]);
            close(err[0]);
            close(err[1]);
            std::vector<char*> argv = {const_cast<char*>(ALERTSMITH_PROGRAM)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ALERTSMITH_PROGRAM, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        std::string said;
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(err[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, static_cast<std::size_t>(n));
        close(err[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << arguments[0];
        EXPECT_EQ(WEXITSTATUS(status), 1) << arguments[0];
        EXPECT_EQ(said, "alertsmith: cannot write to standard output: Broken pipe\n") << arguments[0];
    }
}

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
        // The edit gives the text back, or says why it could not.
        {">/dev/full", {"--edit"}, "MsgBox x", 1, "",
         "Not understood at line 1, column 8: x\n" + noSpace},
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
