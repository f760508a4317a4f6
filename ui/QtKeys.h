#pragma once

// Qt's keys and modifiers in the neutral form the presenter and the design
// use (VB's key codes and Shift argument), and a design shortcut as Qt's.

#include <QKeySequence>

#include "presenter/Keys.h"

namespace ui {

// The key code of a Qt key; 0 for a key the presenter has no code for.
[[nodiscard]] inline int vbKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // Qt's codes of these are their capitals and digits, as VB's
    switch (key) {
        case Qt::Key_Escape:
            return presenter::vbKeyEscape;
        case Qt::Key_F1:
            return presenter::vbKeyF1;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return presenter::vbKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return presenter::vbKeyReturn;
        case Qt::Key_Backspace:
            return presenter::vbKeyBack;
        case Qt::Key_Space:
            return presenter::vbKeySpace;
        default:
            return 0;
    }
}

// Shift, Ctrl and Alt; Meta, the keypad and AltGr's group switch count for none.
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
