// Holds the Wine desktop open for a whole test run.
//
// Wine starts its desktop process with the first program that uses a window,
// hands it that program's standard error, and ends it a moment after the last
// such program ends. Left to itself, the first window test of a run keeps its
// output pipe open through the desktop process, and CTest counts that test as
// running until the run's last window has closed (a minute or more, near the
// test's time-out on a slow machine). Started before the tests, with its output
// going nowhere, this program is that first one, and it stays until the Wine
// server is ended.

#include <windows.h>

#include <cstdio>

int main() {
    // Returns once the desktop process has made the desktop window.
    if (GetDesktopWindow() == nullptr) return 1;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) Sleep(INFINITE);
}
