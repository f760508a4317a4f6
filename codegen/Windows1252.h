#pragma once

namespace codegen {

// Whether the VB editors of a Western system (code page Windows-1252) keep the
// character as it is. The five codes that Windows-1252 leaves unassigned, and
// the C1 controls with them, count as outside.
[[nodiscard]] constexpr bool InWindows1252(char16_t c) {
    if (c < 0x80) return true;
    if (c >= 0xA0 && c <= 0xFF) return true;
    switch (c) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020:
    case 0x2021: case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152:
    case 0x017D: case 0x2018: case 0x2019: case 0x201C: case 0x201D: case 0x2022:
    case 0x2013: case 0x2014: case 0x02DC: case 0x2122: case 0x0161: case 0x203A:
    case 0x0153: case 0x017E: case 0x0178:
        return true;
    default:
        return false;
    }
}

}  // namespace codegen
