#pragma once

namespace platform {

// A window of the front end as the services see it: opaque here, the
// toolkit's own window (a QWidget, an HWND) to the implementation that
// turns it back. The empty handle names no window.
class WindowHandle {
public:
    WindowHandle() = default;
    explicit WindowHandle(void* native) : m_native(native) {}

    [[nodiscard]] void* native() const { return m_native; }
    explicit operator bool() const { return m_native != nullptr; }
    bool operator==(const WindowHandle&) const = default;

private:
    void* m_native = nullptr;
};

}  // namespace platform
