#pragma once

// The style items: the bits of a style value beyond the four choices, each on
// or off on its own (the Extras menu's check items). Everything the program
// knows of an item is its row below; the setting, the decoded style, the call
// reader, the copier, the command line, the page's address and the menus are
// made from these rows, so an item added here is an item everywhere.

#include <optional>
#include <string_view>

namespace codegen {

// What LibreOffice Basic cannot take, and so is left out of the code copied for it.
enum class LibreOfficeOmission {
    HelpFile,             // the help file and context: accepted there, but no help is shown
    HighStyles,           // the styles of 32768 and more: an Overflow when the line runs
    HelpButton,           // the Help button: LibreOffice never shows one
    FourthDefaultButton,  // a fourth default button: LibreOffice names three
    InputBoxHelpFile,     // an InputBox's help file and context: its InputBox takes neither
    InputBoxPosition,     // an InputBox's X or Y without the other: it takes them only together
};

// How the code copied for LibreOffice Basic treats a style item: left out (and
// said so, as `omitted`), or kept and written under LibreOffice's `name`.
struct LibreOfficeRule {
    std::optional<LibreOfficeOmission> omitted;
    std::u16string_view name;
};
[[nodiscard]] constexpr LibreOfficeRule LeftOut(LibreOfficeOmission why) { return {why, {}}; }
[[nodiscard]] constexpr LibreOfficeRule TakenAs(std::u16string_view name) {
    return {std::nullopt, name};
}

// X(setting, decoded, constant, value, option, key, menu, caption, libreOffice, twice, meaning):
// - setting: its MsgboxSetting flag (16-bit, true = -1), cleared by a reset;
// - decoded: its DecodedStyle member;
// - constant, value: its Visual Basic constant (the copied code's name, read
//   back in any letter case) and what it adds to the style value;
// - option: the command line's switch;
// - key: the page address's name for it ("key=1" while it is set);
// - menu, caption: its check item in the Extras menu;
// - libreOffice: its LibreOfficeRule;
// - twice: what a call that names it twice is told;
// - meaning: the command line's usage says what it does with this.
// In the order the constants style writes them and the menu shows them.
// ALERTSMITH_STYLE_ITEMS(X) gives X(setting, decoded, ...) for each row,
// ALERTSMITH_STYLE_ITEMS_WITH(X, A) X(A, setting, decoded, ...): the form for
// a list macro that hands its own X on.
// clang-format off
#define ALERTSMITH_STYLE_ITEMS_WITH(X, A)                                                          \
    X(A, MsgHelpButton, helpButton, vbMsgBoxHelpButton, 16384,                                     \
      "--help-button", u"hb", mnuExtHelpButton, "&Help Button",                                    \
      LeftOut(LibreOfficeOmission::HelpButton), u" (a second help button)", "a Help button")       \
    X(A, MsgSetForeground, setForeground, vbMsgBoxSetForeground, 65536,                            \
      "--set-foreground", u"sf", mnuExtSetForeground, "Set &Foreground",                           \
      LeftOut(LibreOfficeOmission::HighStyles), u" (given twice)", "the box brought to the front") \
    X(A, MsgRight, right, vbMsgBoxRight, 524288,                                                   \
      "--right", u"ra", mnuExtRight, "Right-&Aligned Text",                                        \
      LeftOut(LibreOfficeOmission::HighStyles), u" (given twice)", "right-aligned text")           \
    X(A, MsgRtlReading, rtlReading, vbMsgBoxRtlReading, 1048576,                                   \
      "--rtl-reading", u"rtl", mnuExtRtlReading, "Right-&to-Left Reading",                         \
      LeftOut(LibreOfficeOmission::HighStyles), u" (given twice)", "right-to-left reading")
// clang-format on
#define ALERTSMITH_STYLE_ITEMS(X) ALERTSMITH_STYLE_ITEMS_WITH(ALERTSMITH_STYLE_ITEM_CALL, X)
#define ALERTSMITH_STYLE_ITEM_CALL(X, ...) X(__VA_ARGS__)

}  // namespace codegen
