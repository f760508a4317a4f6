#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

namespace platform {

// Watches the program that was started to show a file, without holding up the
// window: a launcher that ends in failure soon after (Wine's winebrowser when
// it finds no browser, a browser that cannot start) showed nothing, though it
// started. Its callback then runs on the thread that watches, from that
// thread's message loop (the window's, or an open box's). A program still
// running after `limit` took the file; so did one that ended well.
class Win32LaunchWatch {
public:
    using Failed = std::function<void()>;

    explicit Win32LaunchWatch(DWORD limitMilliseconds = 10000);
    ~Win32LaunchWatch();
    Win32LaunchWatch(const Win32LaunchWatch&) = delete;
    Win32LaunchWatch& operator=(const Win32LaunchWatch&) = delete;

    // Watches `process` (and closes it in the end); `onFailure` runs when it
    // ends with a status other than 0 within the limit.
    void watch(HANDLE process, Failed onFailure);
    // How many processes are still watched.
    [[nodiscard]] std::size_t watching() const { return m_watched.size(); }

private:
    struct Watched;
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK onEnded(PVOID context, BOOLEAN timedOut);
    void ended(UINT id, bool timedOut);
    bool ensureWindow();

    DWORD m_limit;
    HWND m_window = nullptr;
    UINT m_nextId = 1;
    std::map<UINT, std::unique_ptr<Watched>> m_watched;
};

}  // namespace platform
