/*
 * Copies text unit by unit between the two string types, and changes case in place on a copy.
 */
#include "Win32Text.h"

#include <windows.h>

namespace platform::win32 {

std::wstring toWide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::u16string fromWide(std::wstring_view text) { return {text.begin(), text.end()}; }

std::wstring upperCase(std::wstring_view text) {
    std::wstring upper(text);
    // The length stays the same, so ß, whose capital form is longer, is left alone.
    if (!upper.empty()) CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

std::wstring lowerCase(std::wstring_view text) {
    std::wstring lower(text);
    // The count is in UTF-16 units, not bytes: 3 for "ABC".
    if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace platform::win32
