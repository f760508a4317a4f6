// The Windows program's command line, run as a process under Wine: the
// Linux program's cases, answered with the same bytes and exit statuses,
// and what only Windows has (a file as standard output).

#include <gtest/gtest.h>

#include "Win32ProgramRun.h"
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
