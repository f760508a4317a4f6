// The Windows program's command line, run as a process under Wine: the
// Linux program's cases, answered with the same bytes and exit statuses,
// and what only Windows has (a file as standard output).

#include <gtest/gtest.h>

#include "Win32ProgramRun.h"
#include "codegen/TestText.h"
// after the runner, which the shared cases use
#include "../CommandLineCases.h"

namespace {

using cli_test::BuiltProgram;
using cli_test::QuotedArgument;

// Standard output redirected to a file, as `alertsmith.exe --version > v.txt`
// does: the file gets the bytes, and standard error, a pipe, nothing.
TEST(Win32CommandLine, WritesToAFileGivenAsStandardOutput) {
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0U);
    const std::wstring path = std::wstring(temp) + L"alertsmith-cli-" +
                              std::to_wstring(GetCurrentProcessId()) + L".txt";
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE errRead = nullptr, errWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&errRead, &errWrite, &inherit, 0));
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

    const std::wstring program = BuiltProgram();
    std::wstring commandLine = QuotedArgument(program) + L" --code --buttons yesno \"Go on?\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = file;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                               nullptr, nullptr, &startup, &process));
    CloseHandle(file);
    CloseHandle(errWrite);
    std::string err;
    cli_test::ReadAll(errRead, err);
    CloseHandle(errRead);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(status, 0U);
    EXPECT_EQ(err, "");
    HANDLE written = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(written, INVALID_HANDLE_VALUE);
    std::string content;
    cli_test::ReadAll(written, content);
    CloseHandle(written);
    DeleteFileW(path.c_str());
    EXPECT_EQ(content, "msgbox(\"Go on?\", 4,\"\")\n");
}

// Started from a console with no redirection, as from a Command Prompt: the
// program, which has no console of its own, prints on that console. Windows
// hands a GUI program none of the console's handles; Wine would, unless the
// program is started detached, as here, so that the program has to find the
// console itself.
TEST(Win32CommandLine, PrintsOnTheConsoleItWasStartedFrom) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);

    const std::wstring program = BuiltProgram();
    std::wstring commandLine = QuotedArgument(program) + L" --version";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               DETACHED_PROCESS, nullptr, nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 0U);

    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
    std::wstring shown(static_cast<std::size_t>(info.dwSize.X) * 2, L' ');
    DWORD got = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                            COORD{0, 0}, &got));
    shown.resize(got);
    // The first row holds the line; the cursor went on to the next.
    EXPECT_EQ(shown.substr(0, 21), L"VB Alertsmith 2.3.0.1");
    EXPECT_EQ(shown.find_first_not_of(L' ', 21), std::wstring::npos);
    ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
    EXPECT_EQ(info.dwCursorPosition.Y, 1);
    EXPECT_EQ(info.dwCursorPosition.X, 0);
    CloseHandle(screen);
    FreeConsole();
}

// --read from the console it was started from: the typed lines, up to a line
// that starts with Ctrl+Z, and the answer on that console.
TEST(Win32CommandLine, ReadsWhatIsTypedOnTheConsole) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    HANDLE keyboard = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(keyboard, INVALID_HANDLE_VALUE);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);
    // Typed ahead, as a user types before the program reads: a call over two
    // lines with a letter outside ASCII, then Ctrl+Z on a line of its own.
    std::vector<INPUT_RECORD> keys;
    for (const wchar_t c : std::wstring(L"MsgBox \"\u00e9t\u00e9\", _\rvbYesNo\r\x1a\r")) {
        INPUT_RECORD key{};
        key.EventType = KEY_EVENT;
        key.Event.KeyEvent.bKeyDown = TRUE;
        key.Event.KeyEvent.wRepeatCount = 1;
        key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : 0;
        key.Event.KeyEvent.uChar.UnicodeChar = c;
        keys.push_back(key);
        key.Event.KeyEvent.bKeyDown = FALSE;
        keys.push_back(key);
    }
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(keyboard, keys.data(), static_cast<DWORD>(keys.size()), &written));

    const std::wstring program = BuiltProgram();
    std::wstring commandLine = QuotedArgument(program) + L" --read";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               DETACHED_PROCESS, nullptr, nullptr, &startup, &process));
    const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 255);
    ASSERT_EQ(waited, WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 0U);

    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
    const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
    std::wstring shown(width * 6, L' ');
    DWORD got = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                            COORD{0, 0}, &got));
    shown.resize(got);
    std::wstring rows;
    for (std::size_t row = 0; row * width < shown.size(); ++row) {
        std::wstring line = shown.substr(row * width, width);
        line.erase(line.find_last_not_of(L' ') + 1);
        rows += line + L"|";
    }
    EXPECT_NE(rows.find(L"msgbox(\"\u00e9t\u00e9\", 4,\"\")|"), std::wstring::npos)
        << codegen_test::Visible(std::u16string(rows.begin(), rows.end()));
    CloseHandle(keyboard);
    CloseHandle(screen);
    FreeConsole();
}

// Started with arguments but with no console and no handles (a shortcut's
// arguments, say): there is nowhere to print, and the program ends all the
// same, with no window, instead of waiting for someone to close one.
TEST(Win32CommandLine, EndsWithNothingToPrintTo) {
    FreeConsole();
    const std::wstring program = BuiltProgram();
    for (const wchar_t* arguments : {L" --version", L" --read", L" --code"}) {
        std::wstring commandLine = QuotedArgument(program) + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                   DETACHED_PROCESS, nullptr, nullptr, &startup, &process));
        const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
        if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 255);
        DWORD status = 99;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(waited, WAIT_OBJECT_0) << codegen_test::Visible(
            std::u16string(arguments, arguments + wcslen(arguments)));
        EXPECT_NE(status, 255U);
    }
}

// Runs the program with these standard handles (nullptr: none), and gives its
// exit status and what it wrote to standard error.
struct HandledRun {
    DWORD status = 99;
    std::string err;
};
HandledRun RunWithHandles(const std::wstring& arguments, HANDLE in, HANDLE out, DWORD flags) {
    HandledRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) return run;
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    const std::wstring program = BuiltProgram();
    std::wstring commandLine = QuotedArgument(program) + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        flags, nullptr, nullptr, &startup, &process);
    CloseHandle(errWrite);
    if (started) {
        cli_test::ReadAll(errRead, run.err);
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 255);
        GetExitCodeProcess(process.hProcess, &run.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(errRead);
    return run;
}

// Output that cannot be written is a failure, named on standard error, as on
// Linux: a pipe nobody reads any more, and no standard output at all.
TEST(Win32CommandLine, AFailedWriteIsStatusOne) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 0));
    CloseHandle(outRead);
    HandledRun run = RunWithHandles(L" --code x", nullptr, outWrite, 0);
    CloseHandle(outWrite);
    EXPECT_EQ(run.status, 1U);
    EXPECT_EQ(run.err, "alertsmith: cannot write to standard output: Broken pipe\n");

    // Detached from every console, so that none stands in for the missing handle.
    FreeConsole();
    run = RunWithHandles(L" --version", nullptr, nullptr, DETACHED_PROCESS);
    EXPECT_EQ(run.status, 1U);
    EXPECT_EQ(run.err, "alertsmith: cannot write to standard output: Bad file descriptor\n");
}

// The quoting the runner gives each argument, read back by Windows's own
// splitting: what the cases rely on to reach the program unchanged.
TEST(Win32CommandLine, ArgumentsReachTheProgramUnchanged) {
    for (const std::wstring& argument :
         {std::wstring(L""), std::wstring(L"a b"), std::wstring(L"say \"hi\""),
          std::wstring(L"c:\\dir\\"), std::wstring(L"c:\\dir with blank\\"),
          std::wstring(L"\\\\\"x\\"), std::wstring(L"line\none")}) {
        const std::wstring commandLine = L"program.exe " + QuotedArgument(argument);
        int count = 0;
        LPWSTR* words = CommandLineToArgvW(commandLine.c_str(), &count);
        ASSERT_NE(words, nullptr);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(std::wstring(words[1]), argument);
        LocalFree(static_cast<HLOCAL>(words));
    }
}

}  // namespace
