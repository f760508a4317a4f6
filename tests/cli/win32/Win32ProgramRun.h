#pragma once

// Runs the Windows program as a process, as a script or an editor on Windows
// would: its command line quoted the way Windows splits it again, bytes on its
// standard input, and what it writes to standard output and standard error,
// each through a pipe of its own.

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace cli_test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not end in time
    std::string out;
    std::string err;
};

inline std::wstring WideOf(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            size);
    return wide;
}

// One argument as Windows's own splitting (CommandLineToArgvW, the C
// runtime's) reads it back: quoted when it holds a blank, a quote or is
// empty; a quote escaped by a backslash, and backslashes doubled before a
// quote.
inline std::wstring QuotedArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\r\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

// A file of the build by its path on this machine, which Wine's drive Z:
// holds as it stands.
inline std::wstring BuiltFile(const char* path) {
    std::wstring windows = L"Z:" + WideOf(path);
    for (wchar_t& c : windows)
        if (c == L'/') c = L'\\';
    return windows;
}

// The program the tests run.
inline std::wstring BuiltProgram() { return BuiltFile(ALERTSMITH_PROGRAM); }

inline void ReadAll(HANDLE pipe, std::string& into) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

// Waits for a started process to end, at most `deadline`, and gives its exit
// status; one that has not ended by then is ended, so that the pipes it held
// close and their readers finish, and the status is -1.
inline int EndedStatus(HANDLE process, std::chrono::milliseconds deadline) {
    if (WaitForSingleObject(process, static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0) {
        TerminateProcess(process, 255);
        WaitForSingleObject(process, INFINITE);
        return -1;
    }
    DWORD status = 0;
    return GetExitCodeProcess(process, &status) ? static_cast<int>(status) : -1;
}

inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::string& input = {},
                             std::chrono::seconds deadline = std::chrono::seconds(30),
                             const std::wstring& program = BuiltProgram()) {
    ProgramRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE inRead = nullptr, inWrite = nullptr, outRead = nullptr, outWrite = nullptr,
           errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&inRead, &inWrite, &inherit, 0) || !CreatePipe(&outRead, &outWrite, &inherit, 0) ||
        !CreatePipe(&errRead, &errWrite, &inherit, 0))
        return run;
    // The test's own ends stay with the test.
    for (HANDLE own : {inWrite, outRead, errRead}) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) commandLine += L' ' + QuotedArgument(WideOf(argument));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    for (HANDLE child : {inRead, outWrite, errWrite}) CloseHandle(child);
    if (!started) {
        for (HANDLE own : {inWrite, outRead, errRead}) CloseHandle(own);
        run.err = "CreateProcessW failed: " + std::to_string(GetLastError());
        return run;
    }

    std::thread writer([&] {
        DWORD written = 0;
        for (std::size_t done = 0; done < input.size(); done += written)
            if (!WriteFile(inWrite, input.data() + done, static_cast<DWORD>(input.size() - done),
                           &written, nullptr) ||
                written == 0)
                break;
        CloseHandle(inWrite);
    });
    std::thread outReader([&] { ReadAll(outRead, run.out); });
    std::thread errReader([&] { ReadAll(errRead, run.err); });

    run.status = EndedStatus(process.hProcess, deadline);
    writer.join();
    outReader.join();
    errReader.join();
    CloseHandle(outRead);
    CloseHandle(errRead);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

}  // namespace cli_test
