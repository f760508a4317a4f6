#include "Win32CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <cerrno>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>

#include "Win32EditGuard.h"
#include "cli/CommandLine.h"

namespace ui::win32 {
namespace {

std::string Utf8Of(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideOf(const char* text, int length) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), size);
    return wide;
}

// The C library's number for why a read or a write failed, which the command
// line names in its message, as it does on Linux.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    default:
        return EIO;
    }
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

// How much of `bytes` ends on a whole UTF-8 character: a character split
// between two writes would reach the console as two wrong ones.
std::size_t WholeCharacters(const std::string& bytes) {
    std::size_t end = bytes.size();
    std::size_t back = 0;
    while (back < 3 && back < end &&
           (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < end) {
        const auto lead = static_cast<unsigned char>(bytes[end - 1 - back]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1) end -= back + 1;
    }
    return end;
}

// Standard output or standard error: the bytes as they are to a pipe or a
// file, and as text to a console, which shows UTF-16 whatever its code page.
class HandleOutput : public std::streambuf {
public:
    explicit HandleOutput(HANDLE handle) : m_handle(handle), m_console(IsConsole(handle)) {}
    ~HandleOutput() override { sync(); }
    HandleOutput(const HandleOutput&) = delete;
    HandleOutput& operator=(const HandleOutput&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        m_pending.push_back(traits_type::to_char_type(c));
        if (m_pending.size() >= kChunk && !writePending()) return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        m_pending.append(text, static_cast<std::size_t>(count));
        if (m_pending.size() >= kChunk && !writePending()) return 0;
        return count;
    }

    int sync() override { return writePending() ? 0 : -1; }

private:
    static constexpr std::size_t kChunk = 1 << 16;

    bool writePending() {
        if (m_pending.empty()) return true;
        if (m_handle == nullptr) {
            m_pending.clear();
            errno = EBADF;
            return false;
        }
        bool ok = true;
        if (m_console) {
            const std::size_t whole = WholeCharacters(m_pending);
            const std::wstring text = WideOf(m_pending.data(), static_cast<int>(whole));
            for (std::size_t done = 0; ok && done < text.size();) {
                DWORD written = 0;
                ok = WriteConsoleW(m_handle, text.data() + done,
                                   static_cast<DWORD>(text.size() - done), &written, nullptr) &&
                     written > 0;
                done += written;
            }
            m_pending.erase(0, whole);
        } else {
            for (std::size_t done = 0; ok && done < m_pending.size();) {
                DWORD written = 0;
                ok = WriteFile(m_handle, m_pending.data() + done,
                               static_cast<DWORD>(m_pending.size() - done), &written, nullptr) &&
                     written > 0;
                done += written;
            }
            m_pending.clear();
        }
        if (!ok) errno = ErrnoOf(GetLastError());
        return ok;
    }

    HANDLE m_handle;
    bool m_console;
    std::string m_pending;
};

// Standard input: the bytes of a pipe or a file as they come, and a console's
// typing as UTF-8, up to a line that starts with Ctrl+Z (the console's end of
// input) or the end of the console.
class HandleInput : public std::streambuf {
public:
    explicit HandleInput(HANDLE handle) : m_handle(handle), m_console(IsConsole(handle)) {}

    // Keeps a copy of what is read from here on in `into`, up to `limit`
    // bytes; `complete` tells whether all of it fitted.
    void record(std::string* into, std::size_t limit) {
        m_record = into;
        m_recordLimit = limit;
    }
    [[nodiscard]] bool complete() const { return !m_recordOverflowed; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        m_buffer.clear();
        while (m_buffer.empty() && !m_ended && m_handle != nullptr) {
            if (m_console) {
                wchar_t typed[4096];
                DWORD got = 0;
                if (!ReadConsoleW(m_handle, typed, 4096, &got, nullptr) || got == 0) {
                    m_ended = true;
                    break;
                }
                std::wstring_view text(typed, got);
                if (const std::size_t end = text.find(L'\x1A'); end != std::wstring_view::npos) {
                    text = text.substr(0, end);
                    m_ended = true;
                }
                m_buffer = Utf8Of(text.data(), static_cast<int>(text.size()));
            } else {
                m_buffer.resize(1 << 16);
                DWORD got = 0;
                if (!ReadFile(m_handle, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &got,
                              nullptr)) {
                    // The writer's end closed: the end of the input. Anything
                    // else is a failed read, which the stream reports as such.
                    const DWORD error = GetLastError();
                    if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF) {
                        errno = ErrnoOf(error);
                        throw std::ios_base::failure("cannot read standard input");
                    }
                    got = 0;
                }
                if (got == 0) m_ended = true;
                m_buffer.resize(got);
            }
        }
        if (m_buffer.empty()) return traits_type::eof();
        if (m_record != nullptr) {
            if (m_record->size() + m_buffer.size() <= m_recordLimit)
                m_record->append(m_buffer);
            else
                m_recordOverflowed = true;
        }
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + m_buffer.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    HANDLE m_handle;
    bool m_console;
    bool m_ended = false;
    std::string m_buffer;
    std::string* m_record = nullptr;
    std::size_t m_recordLimit = 0;
    bool m_recordOverflowed = false;
};

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The three standard handles: those the program was given, and for the rest
// the console of the program that started it, if it has one.
struct StandardHandles {
    HANDLE in = nullptr;
    HANDLE out = nullptr;
    HANDLE err = nullptr;
};

StandardHandles FindStandardHandles() {
    StandardHandles handles;
    HANDLE* const slots[] = {&handles.in, &handles.out, &handles.err};
    const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    bool missing = false;
    for (int i = 0; i < 3; ++i) {
        const HANDLE given = GetStdHandle(ids[i]);
        *slots[i] = Usable(given) ? given : nullptr;
        missing = missing || *slots[i] == nullptr;
    }
    // A program of the GUI subsystem gets no console of its own: it borrows
    // the one it was started from, so nothing flashes up from Explorer. One
    // that was given a console already (Wine gives a GUI program its console
    // program's) uses that one.
    if (!missing) return handles;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return handles;
    for (int i = 0; i < 3; ++i) {
        if (*slots[i] != nullptr) continue;
        const HANDLE console =
            CreateFileW(i == 0 ? L"CONIN$" : L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        *slots[i] = console == INVALID_HANDLE_VALUE ? nullptr : console;
    }
    return handles;
}

}  // namespace

std::vector<std::string> ProgramArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* const words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8Of(words[i], lstrlenW(words[i])));
    LocalFree(static_cast<HLOCAL>(words));
    return arguments;
}

std::optional<int> RunCommandLineIfAsked(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"alertsmith"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    if (cli::WantsEdit(static_cast<int>(argv.size()), argv.data()) ||
        !cli::WantsCommandLine(static_cast<int>(argv.size()), argv.data()))
        return std::nullopt;

    const StandardHandles handles = FindStandardHandles();
    HandleInput inBuffer(handles.in);
    HandleOutput outBuffer(handles.out);
    HandleOutput errBuffer(handles.err);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    const int status = cli::RunCommandLine(arguments, in, out, err);
    out.flush();
    err.flush();
    return status;
}

std::optional<int> RunEditIfAsked(const std::vector<std::string>& arguments,
                                  const cli::EditWindowRunner& runWindowHere) {
    std::vector<const char*> argv = {"alertsmith"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    if (!cli::WantsEdit(static_cast<int>(argv.size()), argv.data())) return std::nullopt;

    const StandardHandles handles = FindStandardHandles();
    HandleInput inBuffer(handles.in);
    HandleOutput outBuffer(handles.out);
    HandleOutput errBuffer(handles.err);
    std::istream in(&inBuffer);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    int status = 0;
    if (IsEditWindowProcess()) {
        status = cli::RunEdit(arguments, in, out, err, runWindowHere, cli::WindowProcess::Same,
                              runWindowHere);
        out.flush();
        err.flush();
        TellEditOutcome(status);
    } else {
        // The edit reads the whole text before its window starts; a copy of
        // it is what the window's own process is given.
        std::string input;
        inBuffer.record(&input, std::size_t{65} << 20);
        // The window of the call, the builder window or the InputBox
        // Builder, in either case.
        const cli::EditWindowRunner window = [&](const presenter::EditStart& start,
                                                 presenter::CopyTarget& target,
                                                 std::ostream& windowErr) {
            if (!inBuffer.complete()) return runWindowHere(start, target, windowErr);
            return RunEditWindowInChild(input, out, windowErr);
        };
        status = cli::RunEdit(arguments, in, out, err, window, cli::WindowProcess::Same, window);
    }
    out.flush();
    err.flush();
    return status;
}

}  // namespace ui::win32
