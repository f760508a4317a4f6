#pragma once

// Which keys are the window's own: the access keys of its controls and of
// its menu bar, and the menu's shortcuts, wherever the focus is; and which
// modified keys type a character into a field. Every view asks these and
// decides none of it itself.

#include <optional>
#include <string>

#include "FormDesign.h"
#include "Keys.h"

namespace presenter {

// The keyboard conventions of the system the window runs on.
enum class KeyConvention {
    // Windows and Linux: Alt+letter is an access key; AltGr (which Windows
    // reports as Ctrl+Alt) types a character.
    Standard,
    // macOS: Option (Alt) types a character; Ctrl+Option+letter is an
    // access key, as macOS browsers have it; Command keys are the fields'.
    Mac,
};

// What a key pressed in a window is.
enum class KeyKind {
    None,           // the focused control's key
    AccessKey,      // the access key of `control`
    MenuAccessKey,  // the access key of the bar entry `menu`
    MenuShortcut,   // the shortcut of the menu entry `menu`
};
template <class Form>
struct FormKeyMeaning {
    using Kind = KeyKind;
    Kind kind = Kind::None;
    typename Form::Control control{};
    typename Form::Menu menu{};
    constexpr bool operator==(const FormKeyMeaning&) const = default;
};

// The meaning of `key` pressed with `modifiers` in the window `Form`
// describes (MsgForm, InputForm), the same in a field and anywhere else in
// the window: the window's keys win over a field's own (Ctrl+A is About,
// not select-all).
template <class Form>
[[nodiscard]] FormKeyMeaning<Form> formKeyMeaning(int key, Modifiers modifiers,
                                                  KeyConvention convention);

// The builder window's.
using KeyMeaning = FormKeyMeaning<MsgForm>;
[[nodiscard]] inline KeyMeaning keyMeaning(int key, Modifiers modifiers, KeyConvention convention) {
    return formKeyMeaning<MsgForm>(key, modifiers, convention);
}

// Whether a character typed with `modifiers` held reaches a field's
// KeyPress as typed text (AltGr on Windows, Option on a Mac); false for a
// field's editing shortcut (Ctrl+V, Command+C) and for an access-key chord.
enum class TypedKind { Text, FieldShortcut, Nothing };
[[nodiscard]] TypedKind typedKind(Modifiers modifiers, KeyConvention convention);

// A shortcut as the menus of that system name it: "Ctrl+A", on a Mac "⌃A".
[[nodiscard]] std::u16string shortcutText(Shortcut shortcut, KeyConvention convention);

}  // namespace presenter
