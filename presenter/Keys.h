#pragma once

// Keys as every view reports them and as the design's shortcuts name them:
// VB's key codes (which are also Windows' virtual-key codes: a letter is its
// capital, a digit its character) and VB's Shift argument for the modifiers.
// Each view maps its toolkit's keys to these and back. A key is the physical
// key: a letter is its letter whatever the keyboard layout, Option or AltGr
// make of it; the character a key types is reported apart from it.

namespace presenter {

// Modifier keys held, or-ed together.
using Modifiers = int;
inline constexpr Modifiers NoModifier = 0;
inline constexpr Modifiers ShiftModifier = 1;
inline constexpr Modifiers ControlModifier = 2;
inline constexpr Modifiers AltModifier = 4;
inline constexpr Modifiers MetaModifier = 8;

// Key codes; letters and digits are their character ('A', '7').
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyShift = 16;
inline constexpr int vbKeyControl = 17;
inline constexpr int vbKeyMenu = 18;  // Alt (Option on a Mac)
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyCommand = 91;  // the Windows key, Command on a Mac
inline constexpr int vbKeyF1 = 112;      // F2 to F12 follow: 113 to 123
inline constexpr int vbKeyF12 = 123;

// A shortcut of the design: modifiers and key; no key for none.
struct Shortcut {
    Modifiers modifiers = NoModifier;
    int key = 0;
    [[nodiscard]] constexpr bool empty() const { return key == 0; }
    constexpr bool operator==(const Shortcut&) const = default;
};

}  // namespace presenter
