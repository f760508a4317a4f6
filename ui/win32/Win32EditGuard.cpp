#include "Win32EditGuard.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "cli/EditCommand.h"
#include "platform/win32/Win32AppInfo.h"

namespace ui::win32 {

namespace {

// Set in the environment of the window's process only: the number of the
// handle it tells its outcome on.
constexpr const wchar_t* kWindowProcessMark = L"ALERTSMITH_EDIT_WINDOW_PROCESS";

// The window process's end of that pipe, once it knows it is one.
HANDLE g_outcome = nullptr;

struct OwnedHandle {
    HANDLE handle = nullptr;
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE h) : handle(h) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    void reset() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = nullptr;
    }
};

// A pipe whose one end the child inherits; the other stays with this process.
struct ChildPipe {
    OwnedHandle ours;
    OwnedHandle theirs;
    bool open(bool childReads) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, &inherit, 0)) return false;
        ours.handle = childReads ? write : read;
        theirs.handle = childReads ? read : write;
        return SetHandleInformation(ours.handle, HANDLE_FLAG_INHERIT, 0) != 0;
    }
};

void ReadAll(HANDLE pipe, std::string& into) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

void WriteAll(HANDLE pipe, const std::string& bytes) {
    DWORD written = 0;
    for (std::size_t done = 0; done < bytes.size(); done += written) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(pipe, bytes.data() + done, chunk, &written, nullptr) || written == 0) return;
    }
}

// A job that ends the window's process when this one ends, however it ends:
// the editor that waits for the edit may end it, and the window must not
// stay behind with nobody to give its text to.
HANDLE EndsWithThisProcess() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    return job;
}

// The child inherits its three pipe ends and nothing else of this process.
class InheritedOnly {
public:
    explicit InheritedOnly(std::vector<HANDLE> handles) : m_handles(std::move(handles)) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        m_storage = std::make_unique<char[]>(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.get());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
        m_list = list;
        if (!UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                                       m_handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            DeleteProcThreadAttributeList(list);
            m_list = nullptr;
        }
    }
    ~InheritedOnly() {
        if (m_list != nullptr) DeleteProcThreadAttributeList(m_list);
    }
    InheritedOnly(const InheritedOnly&) = delete;
    InheritedOnly& operator=(const InheritedOnly&) = delete;
    [[nodiscard]] LPPROC_THREAD_ATTRIBUTE_LIST list() const { return m_list; }

private:
    std::vector<HANDLE> m_handles;
    std::unique_ptr<char[]> m_storage;
    LPPROC_THREAD_ATTRIBUTE_LIST m_list = nullptr;
};

// The window's process while this one waits for it, and the console event
// that stopped the wait, if one did: Ctrl+C at the console this process
// shares ends the window instead of this process, and the text goes back.
HANDLE g_waitedFor = nullptr;
volatile LONG g_stoppedBy = -1;

BOOL WINAPI StopTheWindow(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    InterlockedCompareExchange(&g_stoppedBy, static_cast<LONG>(event), -1);
    if (g_waitedFor != nullptr) TerminateProcess(g_waitedFor, 1);
    return TRUE;
}

std::string StoppedBy(LONG event) {
    switch (event) {
    case CTRL_C_EVENT:
        return "Ctrl+C";
    case CTRL_BREAK_EVENT:
        return "Ctrl+Break";
    default:
        return "the console closed";
    }
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

}  // namespace

bool IsEditWindowProcess() {
    static const bool marked = [] {
        wchar_t value[32] = {};
        const DWORD length = GetEnvironmentVariableW(kWindowProcessMark, value, 32);
        SetEnvironmentVariableW(kWindowProcessMark, nullptr);
        if (length == 0 || length >= 32) return false;
        wchar_t* end = nullptr;
        const unsigned long long number = std::wcstoull(value, &end, 10);
        if (end == value || *end != L'\0') return false;
        g_outcome = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(number));
        // Nothing the window starts (a help viewer, a browser) may hold these:
        // the process waiting for this one reads them to their end.
        SetHandleInformation(g_outcome, HANDLE_FLAG_INHERIT, 0);
        for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
            SetHandleInformation(GetStdHandle(which), HANDLE_FLAG_INHERIT, 0);
        return true;
    }();
    return marked;
}

void TellEditOutcome(int status) {
    if (g_outcome == nullptr) return;
    const char word = static_cast<char>(status);
    DWORD written = 0;
    WriteFile(g_outcome, &word, 1, &written, nullptr);
    CloseHandle(g_outcome);
    g_outcome = nullptr;
}

int RunEditWindowInChild(const std::string& input, std::ostream& out, std::ostream& err) {
    constexpr const char* kCannotStart = "alertsmith: cannot start the window: ";
    const std::wstring program = platform::ModulePath();
    ChildPipe in, childOut, childErr, outcome;
    if (program.empty() || !in.open(true) || !childOut.open(false) || !childErr.open(false) ||
        !outcome.open(false)) {
        err << kCannotStart << "no process for it (error " << GetLastError() << ")\n";
        return 1;
    }

    InheritedOnly inherited(
        {in.theirs.handle, childOut.theirs.handle, childErr.theirs.handle, outcome.theirs.handle});
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof(startup);
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = in.theirs.handle;
    startup.StartupInfo.hStdOutput = childOut.theirs.handle;
    startup.StartupInfo.hStdError = childErr.theirs.handle;
    startup.lpAttributeList = inherited.list();
    // Detached: the window's process shares no console with this one, so that
    // a Ctrl+C there reaches this process alone, which then decides.
    const DWORD flags = CREATE_SUSPENDED | DETACHED_PROCESS |
                        (inherited.list() != nullptr ? EXTENDED_STARTUPINFO_PRESENT : 0);

    // The same command line: the window's process reads the same options.
    std::wstring commandLine = GetCommandLineW();
    const std::wstring mark =
        std::to_wstring(reinterpret_cast<std::uintptr_t>(outcome.theirs.handle));
    SetEnvironmentVariableW(kWindowProcessMark, mark.c_str());
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        flags, nullptr, nullptr, &startup.StartupInfo, &process);
    const DWORD startError = GetLastError();
    SetEnvironmentVariableW(kWindowProcessMark, nullptr);
    in.theirs.reset();
    childOut.theirs.reset();
    childErr.theirs.reset();
    outcome.theirs.reset();
    if (!started) {
        err << kCannotStart << "its process did not start (error " << startError << ")\n";
        return 1;
    }
    OwnedHandle processHandle(process.hProcess);
    OwnedHandle threadHandle(process.hThread);
    OwnedHandle job(EndsWithThisProcess());
    if (job.handle != nullptr) AssignProcessToJobObject(job.handle, process.hProcess);
    // This process was started by the user's editor and may bring a window to
    // the front; the window's process may too.
    AllowSetForegroundWindow(process.dwProcessId);
    g_waitedFor = process.hProcess;
    SetConsoleCtrlHandler(StopTheWindow, TRUE);
    ResumeThread(process.hThread);

    std::string said;
    std::string text;
    std::thread writer([&] {
        WriteAll(in.ours.handle, input);
        in.ours.reset();
    });
    std::thread errReader([&] { ReadAll(childErr.ours.handle, said); });
    ReadAll(childOut.ours.handle, text);
    WaitForSingleObject(process.hProcess, INFINITE);
    writer.join();
    errReader.join();
    SetConsoleCtrlHandler(StopTheWindow, FALSE);
    g_waitedFor = nullptr;
    // The window's process says how its edit ended once it has written all of
    // its text; one that ended without saying so ended before its time,
    // whatever its exit code (a process ended from outside may leave 0).
    char word = 0;
    DWORD got = 0;
    const bool told = ReadFile(outcome.ours.handle, &word, 1, &got, nullptr) && got == 1;
    DWORD exitCode = 1;
    if (!GetExitCodeProcess(process.hProcess, &exitCode)) exitCode = 1;
    const int status = told ? static_cast<unsigned char>(word) : -1;

    if (status == 0) {
        // The window's process wrote the text itself: it goes out from here,
        // and this process ends as that one did.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        int ended = 0;
        if (!out) {
            err << "alertsmith: the text could not be written to standard output\n";
            ended = 1;
        }
        err << said;
        err.flush();
        ExitProcess(static_cast<UINT>(ended));
    }
    if (status == cli::kEditCancelled) return 0;
    err << said;
    if (const LONG event = g_stoppedBy; event != -1 && !told) {
        err << "alertsmith: the edit was stopped (" << StoppedBy(event)
            << "): the text is unchanged\n";
        return 1;
    }
    // A status told is the window's own failure, said by it.
    if (!told) {
        // Wine gives 0 for a process it did not see end: no code to tell then.
        err << "alertsmith: the window ended unexpectedly";
        if (exitCode != 0) err << " (exit code " << Hex(exitCode) << ")";
        err << '\n';
    }
    return 1;
}

}  // namespace ui::win32
