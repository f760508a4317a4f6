#pragma once

// The lines of a prompt the program assembles (a carriage return alone
// breaks each line), for tests that look at one line of it.

#include <string>
#include <vector>

inline std::vector<std::u16string> LinesOf(const std::u16string& text, char16_t separator = u'\r') {
    std::vector<std::u16string> lines(1);
    for (const char16_t ch : text) {
        if (ch == separator)
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}
