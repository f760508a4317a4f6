#include "Win32Desktop.h"

#include <windows.h>

#include <vector>

#include "Win32Text.h"

namespace platform {

void Win32Desktop::beep() { MessageBeep(MB_OK); }

Size Win32Desktop::screenSize() {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::u16string Win32Desktop::longDate(const DateTime& when) {
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(when.year);
    date.wMonth = static_cast<WORD>(when.month);
    date.wDay = static_cast<WORD>(when.day);
    const int room = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &date, nullptr,
                                     nullptr, 0, nullptr);
    if (room <= 0) return {};
    std::vector<wchar_t> text(static_cast<std::size_t>(room), L'\0');
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &date, nullptr, text.data(), room,
                        nullptr) <= 0)
        return {};
    return win32::fromWide(text.data());
}

void Win32Desktop::endProgram(int exitCode) {
    // The program ends from inside a handler, with the window's message loop
    // and the handler's own frames still on the stack; nothing is kept in
    // files, so ending the process at once loses nothing.
    ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace platform
