#include "KeyRules.h"

#include "FormDesign.h"

namespace presenter {

namespace {

using design::Kind;

// The controls whose caption's access key is theirs.
bool hasAccessKey(Kind kind) {
    return kind == Kind::Label || kind == Kind::Frame || kind == Kind::CommandButton ||
           kind == Kind::Option || kind == Kind::CheckBox;
}

bool isAccessChord(Modifiers modifiers, KeyConvention convention) {
    // Shift may be held too, as on Windows.
    const Modifiers held = modifiers & ~ShiftModifier;
    return convention == KeyConvention::Mac ? held == (ControlModifier | AltModifier)
                                            : held == AltModifier;
}

bool isLetterOrDigit(int key) { return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'); }

}  // namespace

KeyMeaning keyMeaning(int key, Modifiers modifiers, KeyConvention convention) {
    for (int i = 0; i < kMenuCount; ++i) {
        const design::MenuItem& item = design::kMenu[i];
        if (!item.shortcut.empty() && item.shortcut == Shortcut{modifiers, key})
            return {KeyMeaning::Kind::MenuShortcut, {}, static_cast<MenuId>(i)};
    }
    if (!isLetterOrDigit(key) || !isAccessChord(modifiers, convention)) return {};
    // The menu bar's letters first, as Windows looks them up; the design
    // gives no letter to both.
    for (int i = 0; i < kMenuCount; ++i) {
        const design::MenuItem& item = design::kMenu[i];
        const bool onBar = item.place == design::MenuPlace::BarCommand ||
                           item.place == design::MenuPlace::BarMenu;
        if (onBar && design::accessLetter(item.caption) == key)
            return {KeyMeaning::Kind::MenuAccessKey, {}, static_cast<MenuId>(i)};
    }
    for (const ControlId id : design::kTabOrder) {
        const design::Control& c = design::control(id);
        if (hasAccessKey(c.kind) && design::accessLetter(c.caption) == key)
            return {KeyMeaning::Kind::AccessKey, id, {}};
    }
    return {};
}

TypedKind typedKind(Modifiers modifiers, KeyConvention convention) {
    const Modifiers held = modifiers & ~ShiftModifier;
    if (held == NoModifier) return TypedKind::Text;
    if (held & MetaModifier) return TypedKind::FieldShortcut;  // Command keys, the Windows key
    if (convention == KeyConvention::Mac) {
        if (held == AltModifier) return TypedKind::Text;  // Option types its character
        if (held == ControlModifier) return TypedKind::FieldShortcut;
        return TypedKind::Nothing;  // Ctrl+Option: an access-key chord
    }
    // AltGr, which Windows reports as Ctrl+Alt, types its character; an Alt
    // key that was no access key types nothing, as on Windows.
    if (held == (ControlModifier | AltModifier)) return TypedKind::Text;
    if (held == ControlModifier) return TypedKind::FieldShortcut;
    return TypedKind::Nothing;
}

std::u16string shortcutText(Shortcut shortcut, KeyConvention convention) {
    std::u16string text;
    const bool mac = convention == KeyConvention::Mac;
    // A Mac names the modifiers by their symbols, Control Option Shift Command.
    if (shortcut.modifiers & ControlModifier) text += mac ? u"\u2303" : u"Ctrl+";
    if (shortcut.modifiers & AltModifier) text += mac ? u"\u2325" : u"Alt+";
    if (shortcut.modifiers & ShiftModifier) text += mac ? u"\u21E7" : u"Shift+";
    if (shortcut.modifiers & MetaModifier) text += mac ? u"\u2318" : u"Win+";
    if (shortcut.key >= vbKeyF1 && shortcut.key <= vbKeyF12) {
        text += u'F';
        const int n = shortcut.key - vbKeyF1 + 1;
        if (n >= 10) text += static_cast<char16_t>(u'0' + n / 10);
        text += static_cast<char16_t>(u'0' + n % 10);
    } else {
        text += static_cast<char16_t>(shortcut.key);
    }
    return text;
}

}  // namespace presenter
