#include "KeyRules.h"

#include "FormDesign.h"
#include "InputFormDesign.h"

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

template <class Form>
FormKeyMeaning<Form> formKeyMeaning(int key, Modifiers modifiers, KeyConvention convention) {
    using Meaning = FormKeyMeaning<Form>;
    using Menu = typename Form::Menu;
    for (std::size_t i = 0; i < Form::kMenu.size(); ++i) {
        const design::MenuItem& item = Form::kMenu[i];
        if (!item.shortcut.empty() && item.shortcut == Shortcut{modifiers, key})
            return Meaning{KeyKind::MenuShortcut, {}, static_cast<Menu>(i)};
    }
    if (!isLetterOrDigit(key) || !isAccessChord(modifiers, convention)) return {};
    // The menu bar's letters first, as Windows looks them up; the design
    // gives no letter to both.
    for (std::size_t i = 0; i < Form::kMenu.size(); ++i) {
        const design::MenuItem& item = Form::kMenu[i];
        const bool onBar = item.place == design::MenuPlace::BarCommand ||
                           item.place == design::MenuPlace::BarMenu;
        if (onBar && design::accessLetter(item.caption) == key)
            return Meaning{KeyKind::MenuAccessKey, {}, static_cast<Menu>(i)};
    }
    for (const typename Form::Control id : Form::kTabOrder) {
        const design::Control& c = Form::kControls[static_cast<std::size_t>(id)];
        if (hasAccessKey(c.kind) && design::accessLetter(c.caption) == key)
            return Meaning{KeyKind::AccessKey, id, {}};
    }
    return {};
}

template FormKeyMeaning<MsgForm> formKeyMeaning<MsgForm>(int, Modifiers, KeyConvention);
template FormKeyMeaning<InputForm> formKeyMeaning<InputForm>(int, Modifiers, KeyConvention);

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
