// alertsmith.com, the console companion of alertsmith.exe: a program of the
// console subsystem, so that a Command Prompt waits for it where it does not
// wait for a windowed program. It runs alertsmith.exe beside it with the same
// arguments in the console it was started from, waits for it (and for its
// window, when one is asked for) and ends with its exit status. Typed at a
// prompt, `alertsmith --code ...` then prints before the next prompt, as
// `alertsmith.exe` does only from a batch file or with its output redirected.

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/win32/Win32AppInfo.h"

namespace {

// The command line after the program's own name, as the system splits the
// name off (a quoted name runs to the next quote, any other to a blank).
const wchar_t* ArgumentsOf(const wchar_t* commandLine) {
    const wchar_t* p = commandLine;
    if (*p == L'"') {
        ++p;
        while (*p != L'\0' && *p != L'"') ++p;
        if (*p == L'"') ++p;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
    }
    return p;
}

// The windowed program beside this one: the same name with ".exe".
std::wstring WindowedProgram() {
    std::wstring path = platform::ModulePath();
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t dot = path.find_last_of(L'.');
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) path.resize(dot);
    return path.empty() ? path : path + L".exe";
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A standard handle for the program: a pipe or a file as it is; none for the
// console, which the program then takes as the console of its parent, this
// one (a program of the GUI subsystem attaches to it to read and write).
HANDLE HandedOn(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || IsConsole(handle)) return nullptr;
    HANDLE inheritable = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &inheritable, 0, TRUE,
                         DUPLICATE_SAME_ACCESS))
        return nullptr;
    return inheritable;
}

void Say(const std::wstring& text) {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (IsConsole(err)) {
        WriteConsoleW(err, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
    WriteFile(err, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// An edit whose program did not start: the text goes back as it came, so
// that an editor filtering through this program keeps the user's code.
void GiveTextBack() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (IsConsole(in)) return;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        DWORD written = 0;
        for (DWORD done = 0; done < got; done += written)
            if (!WriteFile(out, buffer + done, got - done, &written, nullptr) || written == 0) return;
    }
}

bool AsksForEdit(const wchar_t* arguments) {
    int count = 0;
    const std::wstring line = std::wstring(L"x") + arguments;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    const bool edit = words != nullptr && count >= 2 && lstrcmpW(words[1], L"--edit") == 0;
    if (words != nullptr) LocalFree(static_cast<HLOCAL>(words));
    return edit;
}

}  // namespace

int wmain() {
    const wchar_t* arguments = ArgumentsOf(GetCommandLineW());
    const std::wstring program = WindowedProgram();
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = HandedOn(STD_INPUT_HANDLE);
    startup.hStdOutput = HandedOn(STD_OUTPUT_HANDLE);
    startup.hStdError = HandedOn(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started = !program.empty() &&
                         CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    const DWORD startError = GetLastError();
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (handle != nullptr) CloseHandle(handle);
    if (!started) {
        Say(L"alertsmith: cannot start " + program + L" (error " + std::to_wstring(startError) +
            L")\n");
        if (AsksForEdit(arguments)) GiveTextBack();
        return 1;
    }
    // Ctrl+C at the console reaches the program too, which decides; this one
    // waits for it to end and passes its status on.
    SetConsoleCtrlHandler(nullptr, TRUE);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    if (!GetExitCodeProcess(process.hProcess, &status)) status = 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
