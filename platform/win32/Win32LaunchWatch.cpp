#include "Win32LaunchWatch.h"

namespace platform {
namespace {

constexpr wchar_t kWindowClass[] = L"AlertsmithLaunchWatch";
// Posted from the wait's thread: wParam the watched process's id, lParam
// whether the limit passed first.
constexpr UINT kEnded = WM_APP + 1;

}  // namespace

struct Win32LaunchWatch::Watched {
    HWND window = nullptr;
    UINT id = 0;
    HANDLE process = nullptr;
    HANDLE wait = nullptr;
    Failed onFailure;
};

Win32LaunchWatch::Win32LaunchWatch(DWORD limitMilliseconds) : m_limit(limitMilliseconds) {}

Win32LaunchWatch::~Win32LaunchWatch() {
    for (auto& [id, watched] : m_watched) {
        // Waits for a callback under way, so that none outlives the watch.
        UnregisterWaitEx(watched->wait, INVALID_HANDLE_VALUE);
        CloseHandle(watched->process);
    }
    if (m_window != nullptr) DestroyWindow(m_window);
}

bool Win32LaunchWatch::ensureWindow() {
    if (m_window != nullptr) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Win32LaunchWatch::windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);  // fails harmlessly when it is registered already
    m_window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (m_window == nullptr) return false;
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void Win32LaunchWatch::watch(HANDLE process, Failed onFailure) {
    if (process == nullptr) return;
    if (!ensureWindow()) {
        CloseHandle(process);
        return;
    }
    auto watched = std::make_unique<Watched>();
    watched->window = m_window;
    watched->id = m_nextId++;
    watched->process = process;
    watched->onFailure = std::move(onFailure);
    Watched* const entry = watched.get();
    if (!RegisterWaitForSingleObject(&entry->wait, process, &Win32LaunchWatch::onEnded, entry,
                                     m_limit, WT_EXECUTEONLYONCE)) {
        CloseHandle(process);
        return;
    }
    m_watched.emplace(entry->id, std::move(watched));
}

void CALLBACK Win32LaunchWatch::onEnded(PVOID context, BOOLEAN timedOut) {
    // On a thread of the pool: only the window and the id, which never
    // change, are read here; the rest is done on the watching thread.
    const auto* watched = static_cast<const Watched*>(context);
    PostMessageW(watched->window, kEnded, watched->id, timedOut ? 1 : 0);
}

LRESULT CALLBACK Win32LaunchWatch::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    if (message == kEnded) {
        if (auto* watch = reinterpret_cast<Win32LaunchWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            watch->ended(static_cast<UINT>(wParam), lParam != 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32LaunchWatch::ended(UINT id, bool timedOut) {
    const auto found = m_watched.find(id);
    if (found == m_watched.end()) return;
    std::unique_ptr<Watched> watched = std::move(found->second);
    m_watched.erase(found);
    UnregisterWaitEx(watched->wait, INVALID_HANDLE_VALUE);
    DWORD status = 0;
    const bool failed = !timedOut && GetExitCodeProcess(watched->process, &status) && status != 0;
    CloseHandle(watched->process);
    if (failed && watched->onFailure) watched->onFailure();
}

}  // namespace platform
