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
    std::thread errReader([&] { cli_test::ReadAll(errRead, err); });
    const int status = cli_test::EndedStatus(process.hProcess, std::chrono::seconds(30));
    errReader.join();
    CloseHandle(errRead);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_EQ(status, 0);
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
        const int status = cli_test::EndedStatus(process.hProcess, std::chrono::seconds(30));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_NE(status, -1) << "did not end: "
                              << codegen_test::Visible(
                                     std::u16string(arguments, arguments + wcslen(arguments)));
    }
}

// Runs the program with these standard handles (nullptr: none), and gives its
// exit status and what it wrote to standard error.
struct HandledRun {
    int status = 99;  // -1: ended by the test, having not ended in 30 s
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
        std::thread errReader([&] { cli_test::ReadAll(errRead, run.err); });
        run.status = cli_test::EndedStatus(process.hProcess, std::chrono::seconds(30));
        errReader.join();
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
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "alertsmith: cannot write to standard output: Broken pipe\n");

    // Detached from every console, so that none stands in for the missing handle.
    FreeConsole();
    run = RunWithHandles(L" --version", nullptr, nullptr, DETACHED_PROCESS);
    EXPECT_EQ(run.status, 1);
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
