// The clipboard service against Wine's clipboard, which is the desktop's:
// what another program reads, and what it reads of another program's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
        clipboard.setText(text);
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

}  // namespace
