#include "Win32Clipboard.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Another program may hold the clipboard open for a moment (a clipboard
// manager reading what was just copied); a few short tries get past that.
bool openClipboard(HWND owner) {
    constexpr int kTries = 20;
    for (int i = 0; i < kTries; ++i) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

bool Win32Clipboard::setText(const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) return false;
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);

    if (!openClipboard(m_owner)) {
        GlobalFree(memory);
        return false;
    }
    // The clipboard owns the memory once it has taken it.
    const bool taken = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!taken) GlobalFree(memory);
    CloseClipboard();
    return taken;
}

std::u16string Win32Clipboard::text() {
    if (!openClipboard(m_owner)) return {};
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const void* chars = GlobalLock(data)) {
            // No further than the memory goes, should its closing NUL be missing.
            const std::size_t room = GlobalSize(data) / sizeof(char16_t);
            const auto* begin = static_cast<const char16_t*>(chars);
            text.assign(begin, std::find(begin, begin + room, u'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace platform
