// The Windows program's command line on a console, as from a Command Prompt:
// what it prints there, and what it reads typed there. Wine shows each
// console the tests make as a window on the test run's desktop, so these
// take their turns with the end-to-end cases, whose keys it would take.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32ProgramRun.h"
#include "codegen/TestText.h"

namespace {

using cli_test::BuiltFile;
using cli_test::QuotedArgument;

// A program as a Command Prompt starts it: alertsmith.exe, a program of the
// GUI subsystem, gets none of the console's handles (Windows hands it none;
// Wine would, unless it is started detached, as here), and has to find the
// console itself; alertsmith.com, of the console subsystem, shares the
// console, and runs alertsmith.exe on it. What it printed must be there once
// the program the prompt waits for has ended.
struct Started {
    const char* name;
    const char* program;
    DWORD flags;
};

void PrintTo(const Started& started, std::ostream* out) { *out << started.name; }

class Win32Console : public ::testing::TestWithParam<Started> {
protected:
    static std::wstring program() { return BuiltFile(GetParam().program); }
    static DWORD flags() { return GetParam().flags; }
};

// Started from a console with no redirection, as from a Command Prompt: the
// program prints on that console.
TEST_P(Win32Console, PrintsOnTheConsoleItWasStartedFrom) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE);

    const std::wstring program = Win32Console::program();
    std::wstring commandLine = QuotedArgument(program) + L" --version";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               flags(), nullptr, nullptr, &startup, &process));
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
TEST_P(Win32Console, ReadsWhatIsTypedOnTheConsole) {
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

    const std::wstring program = Win32Console::program();
    std::wstring commandLine = QuotedArgument(program) + L" --read";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               flags(), nullptr, nullptr, &startup, &process));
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

// alertsmith.com with no alertsmith.exe beside it (copied on its own): it
// says so, and an edit's text, which an editor would put in place of the
// user's code, comes back as it came.
TEST(Win32ConsoleCompanion, WithoutTheProgramGivesAnEditsTextBack) {
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0U);
    const std::wstring folder = std::wstring(temp) + L"alertsmith-alone-" +
                                std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring alone = folder + L"\\alertsmith.com";
    ASSERT_TRUE(CopyFileW(BuiltFile(ALERTSMITH_CONSOLE_PROGRAM).c_str(), alone.c_str(), FALSE));

    const std::string text = "Sub A()\r\n    MsgBox \"Keep me\"\r\nEnd Sub\r\n";
    const cli_test::ProgramRun edit =
        cli_test::RunProgram({"--edit"}, text, std::chrono::seconds(30), alone);
    const cli_test::ProgramRun code =
        cli_test::RunProgram({"--code", "x"}, {}, std::chrono::seconds(30), alone);
    DeleteFileW(alone.c_str());
    RemoveDirectoryW(folder.c_str());

    EXPECT_EQ(edit.status, 1);
    EXPECT_EQ(edit.out, text);
    EXPECT_EQ(edit.err.rfind("alertsmith: cannot start ", 0), 0U) << edit.err;
    EXPECT_NE(edit.err.find("alertsmith.exe"), std::string::npos) << edit.err;
    EXPECT_EQ(code.status, 1);
    EXPECT_EQ(code.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Win32Console,
    ::testing::Values(Started{"Exe", ALERTSMITH_PROGRAM, DETACHED_PROCESS},
                      Started{"Com", ALERTSMITH_CONSOLE_PROGRAM, 0}),
    [](const ::testing::TestParamInfo<Started>& info) { return std::string(info.param.name); });

}  // namespace
