// Holds the Wine desktop open for a whole test run, and writes down which
// window Windows has in front.
//
// Wine starts its desktop process with the first program that uses a window,
// hands it that program's standard error, and ends it a moment after the last
// such program ends. Left to itself, the first window test of a run keeps its
// output pipe open through the desktop process, and CTest counts that test as
// running until the run's last window has closed (a minute or more, near the
// test's time-out on a slow machine). Started before the tests, with its output
// going to a file, this program is that first one, and it stays until the Wine
// server is ended.
//
// The foreground window is where Wine sends the keys that reach any window of
// the program in front, whichever of its X windows the X server hands them to,
// so the end-to-end cases read it here: one line for each change, "foreground"
// and the window's title.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            size, nullptr, nullptr);
    return bytes;
}

// The window's title as Windows keeps it; unlike GetWindowText, this sends the
// window no message, so a busy program cannot hold the watch up.
std::wstring titleOf(HWND window) {
    wchar_t title[512] = {};
    const int length = window != nullptr ? InternalGetWindowText(window, title, 512) : 0;
    return std::wstring(title, static_cast<std::size_t>(length > 0 ? length : 0));
}

}  // namespace

int main() {
    // Returns once the desktop process has made the desktop window. Without
    // one, the run's script is told why rather than seeing the watch end mute.
    if (GetDesktopWindow() == nullptr) {
        std::printf("no desktop window (error %lu)\n", GetLastError());
        std::fflush(stdout);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    HWND shown = nullptr;
    std::wstring shownTitle;
    for (;;) {
        HWND foreground = GetForegroundWindow();
        std::wstring title = titleOf(foreground);
        if (foreground != shown || title != shownTitle) {
            std::printf("foreground %s\n", utf8(title).c_str());
            std::fflush(stdout);
            shown = foreground;
            shownTitle = std::move(title);
        }
        Sleep(10);
    }
}
