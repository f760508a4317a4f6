// The clipboard service against Wine's clipboard, which is the desktop's:
// what another program reads, and what it reads of another program's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "codegen/TestText.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Text.h"

namespace {

using codegen_test::Visible;
using platform::win32::fromWide;

// What another program reads from the clipboard.
std::optional<std::u16string> clipboardText() {
    if (!OpenClipboard(nullptr)) return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = fromWide(chars);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

TEST(Win32ClipboardTest, HoldsTheDeclarationExactlyLineBreaksAndAll) {
    platform::Win32Clipboard clipboard;
    const std::u16string texts[] = {
        u"msgbox \"Hello\"",
        u"x = msgbox(\"Save?\" & chr(13) & \"Now\", 36, \"Confirm\")",
        u"first line\r\nsecond line\r\n",
        u"\u00c4 \u20ac \U0001F600 \"\"",
        u"",
    };
    for (const std::u16string& text : texts) {
        EXPECT_TRUE(clipboard.setText(text));
        EXPECT_EQ(clipboardText(), text) << Visible(text);
        EXPECT_EQ(clipboard.text(), text) << Visible(text);
    }
}

TEST(Win32ClipboardTest, ReadsWhatAnotherProgramCopied) {
    const std::wstring copied = L"If MsgBox(\"Go?\", vbYesNo) = vbYes Then\r\n";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (copied.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(memory, nullptr);
    std::copy(copied.c_str(), copied.c_str() + copied.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    platform::Win32Clipboard clipboard;
    EXPECT_EQ(clipboard.text(), fromWide(copied));

    // A clipboard without text reads as empty.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(clipboard.text(), u"");
}

// Another program's window with the clipboard open, until `release()`:
// a thread of its own, as another program's would be.
class ClipboardHolder {
public:
    ClipboardHolder() {
        m_thread = std::thread([this] {
            HWND window = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, nullptr, nullptr);
            m_opened = window != nullptr && OpenClipboard(window);
            SetEvent(m_ready);
            WaitForSingleObject(m_release, INFINITE);
            if (m_opened) CloseClipboard();
            if (window != nullptr) DestroyWindow(window);
        });
    }
    ~ClipboardHolder() {
        release();
        CloseHandle(m_ready);
        CloseHandle(m_release);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    // Whether the clipboard is held; waits (30 s at most) for the holder to open it.
    bool holds() { return WaitForSingleObject(m_ready, 30000) == WAIT_OBJECT_0 && m_opened; }
    void release() {
        SetEvent(m_release);
        if (m_thread.joinable()) m_thread.join();
    }

private:
    HANDLE m_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> m_opened = false;
    std::thread m_thread;
};

TEST(Win32ClipboardTest, SaysSoWhenAnotherProgramHoldsTheClipboardAndLeavesItsText) {
    platform::Win32Clipboard clipboard;
    ASSERT_TRUE(clipboard.setText(u"copied before"));
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.holds());
        // Held for longer than the copy waits: refused.
        EXPECT_FALSE(clipboard.setText(u"msgbox \"Hello\", 0,\"\""));
        holder.release();
        EXPECT_EQ(clipboardText(), u"copied before");
    }
    // Free again: the next copy is taken.
    EXPECT_TRUE(clipboard.setText(u"msgbox \"Hello\", 0,\"\""));
    EXPECT_EQ(clipboardText(), u"msgbox \"Hello\", 0,\"\"");
}

}  // namespace
