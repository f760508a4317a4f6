#pragma once

// Qt's keys and modifiers in the neutral form the presenter and the design
// use (VB's key codes and Shift argument), and a design shortcut as Qt's.

#include <QKeyEvent>
#include <QKeySequence>

#include "presenter/Keys.h"

namespace ui {

// The key code of a Qt key; 0 for a key the presenter has no code for.
[[nodiscard]] inline int vbKey(int key) {
    using namespace presenter;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // Qt's codes of these are their capitals and digits, as VB's
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Escape: return vbKeyEscape;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vbKeyReturn;
        case Qt::Key_Backspace: return vbKeyBack;
        case Qt::Key_Space: return vbKeySpace;
        case Qt::Key_Shift: return vbKeyShift;
        case Qt::Key_Control: return vbKeyControl;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return vbKeyMenu;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return vbKeyCommand;
        case Qt::Key_PageUp: return vbKeyPageUp;
        case Qt::Key_PageDown: return vbKeyPageDown;
        case Qt::Key_End: return vbKeyEnd;
        case Qt::Key_Home: return vbKeyHome;
        case Qt::Key_Left: return vbKeyLeft;
        case Qt::Key_Up: return vbKeyUp;
        case Qt::Key_Right: return vbKeyRight;
        case Qt::Key_Down: return vbKeyDown;
        case Qt::Key_Insert: return vbKeyInsert;
        case Qt::Key_Delete: return vbKeyDelete;
        default: return 0;
    }
}

// The key of a key event: a letter with Shift held is still its letter.
[[nodiscard]] inline int vbKey(const QKeyEvent* event) { return vbKey(event->key()); }

// Shift, Ctrl and Alt; Meta, the keypad and AltGr's group switch count for
// none: a character typed with the Windows key held is typed as any other.
[[nodiscard]] inline presenter::Modifiers vbModifiers(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? presenter::ShiftModifier : 0) |
           (modifiers & Qt::ControlModifier ? presenter::ControlModifier : 0) |
           (modifiers & Qt::AltModifier ? presenter::AltModifier : 0);
}

// A design shortcut as Qt's key sequence; empty for none.
[[nodiscard]] inline QKeySequence keySequence(presenter::Shortcut shortcut) {
    if (shortcut.empty()) return {};
    Qt::KeyboardModifiers modifiers;
    if (shortcut.modifiers & presenter::ShiftModifier) modifiers |= Qt::ShiftModifier;
    if (shortcut.modifiers & presenter::ControlModifier) modifiers |= Qt::ControlModifier;
    if (shortcut.modifiers & presenter::AltModifier) modifiers |= Qt::AltModifier;
    // Letters and digits are their own key codes in both; the design names no other key.
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(shortcut.key)));
}

}  // namespace ui
