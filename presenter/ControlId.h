#pragma once

// The builder window's controls and menu entries as typed ids. Every view and
// the presenter name a control by its ControlId, never by a string built at
// run time: a control that does not exist is no enumerator and cannot be
// named. The design names ("optIcon(3)", "mnuHelAbout") stay in the design
// table; FormDesign.h holds the table and these lists against each other at
// compile time.

#include <cstddef>
#include <optional>
#include <string_view>

#include "codegen/StyleItems.h"

namespace presenter {

// X(enumerator, design name): the controls in the order of design::kControls.
#define ALERTSMITH_DESIGN_CONTROLS(X)                                                          \
    X(Label2_3, "Label2(3)")                                                                   \
    X(txtSetting_0, "txtSetting(0)")                                                           \
    X(Frame3, "Frame3")                                                                        \
    X(optIcon_0, "optIcon(0)")                                                                 \
    X(imgButton_0, "imgButton(0)")                                                             \
    X(optIcon_1, "optIcon(1)")                                                                 \
    X(imgButton_2, "imgButton(2)")                                                             \
    X(optIcon_2, "optIcon(2)")                                                                 \
    X(imgButton_1, "imgButton(1)")                                                             \
    X(optIcon_3, "optIcon(3)")                                                                 \
    X(imgButton_3, "imgButton(3)")                                                             \
    X(optIcon_4, "optIcon(4)")                                                                 \
    X(Frame4, "Frame4")                                                                        \
    X(optButton_0, "optButton(0)")                                                             \
    X(optButton_1, "optButton(1)")                                                             \
    X(optButton_2, "optButton(2)")                                                             \
    X(optButton_3, "optButton(3)")                                                             \
    X(optButton_4, "optButton(4)")                                                             \
    X(optButton_5, "optButton(5)")                                                             \
    X(Label2_0, "Label2(0)")                                                                   \
    X(txtSetting_1, "txtSetting(1)")                                                           \
    X(Label2_1, "Label2(1)")                                                                   \
    X(txtSetting_2, "txtSetting(2)")                                                           \
    X(cmdBrowse, "cmdBrowse")                                                                  \
    X(Label2_2, "Label2(2)")                                                                   \
    X(txtSetting_3, "txtSetting(3)")                                                           \
    X(Frame5, "Frame5")                                                                        \
    X(optModalState_0, "optModalState(0)")                                                     \
    X(optModalState_1, "optModalState(1)")                                                     \
    X(Frame6, "Frame6")                                                                        \
    X(cmdDefaultButton_2, "cmdDefaultButton(2)")                                               \
    X(cmdShow, "cmdShow")                                                                      \
    X(cmdPaste, "cmdPaste")                                                                    \
    X(cmdReset, "cmdReset")                                                                    \
    X(chkESCMinimize, "chkESCMinimize")                                                        \
    X(chkAutoPaste, "chkAutoPaste")                                                            \
    X(chkAfterPaste, "chkAfterPaste")                                                          \
    X(Frame2, "Frame2")                                                                        \
    X(optPasteSettings_0, "optPasteSettings(0)")                                               \
    X(optPasteSettings_1, "optPasteSettings(1)")                                               \
    X(chkOmitDefault, "chkOmitDefault")

// X(enumerator): the menu entries in the order of design::kMenu; the
// enumerator is the entry's design name. The style items' check items come
// from their table (codegen/StyleItems.h).
#define ALERTSMITH_STYLE_ITEM_MENU(X, setting, decoded, constant, value, option, key, menu, ...) \
    X(menu)
// The entries every window's menu has, in the order of their rows
// (ALERTSMITH_LANGUAGE_MENU_ROWS and ALERTSMITH_HELP_MENU_ROWS of FormDesign.h).
#define ALERTSMITH_LANGUAGE_MENU_IDS(X)                                                        \
    X(mnuExtLanguage)                                                                          \
    X(mnuExtLangVisualBasic)                                                                   \
    X(mnuExtLangLibreOffice)
#define ALERTSMITH_HELP_MENU_IDS(X)                                                            \
    X(mnuHelp)                                                                                 \
    X(mnuHelOverview)                                                                          \
    X(mnuHelSep2)                                                                              \
    X(mnuHelAuthorInfo)                                                                        \
    X(mnuHelCopyrightNotice)                                                                   \
    X(mnuHelSep1)                                                                              \
    X(mnuHelAbout)
#define ALERTSMITH_DESIGN_MENU(X)                                                              \
    X(mnuExitProgram)                                                                          \
    X(mnuBugReport)                                                                            \
    X(mnuExtras)                                                                               \
    X(mnuExtReadCall)                                                                          \
    X(mnuExtCopyIfThen)                                                                        \
    X(mnuExtCopySelectCase)                                                                    \
    X(mnuExtSep1)                                                                              \
    X(mnuExtChrW)                                                                              \
    X(mnuExtSep2)                                                                              \
    ALERTSMITH_STYLE_ITEMS_WITH(ALERTSMITH_STYLE_ITEM_MENU, X)                                 \
    X(mnuExtSep3)                                                                              \
    ALERTSMITH_LANGUAGE_MENU_IDS(X)                                                            \
    X(mnuExtSep4)                                                                              \
    X(mnuExtInputBoxBuilder)                                                                   \
    ALERTSMITH_HELP_MENU_IDS(X)

#define ALERTSMITH_ENUMERATOR(id, ...) id,
#define ALERTSMITH_CONTROL_NAME(id, name) name,
#define ALERTSMITH_MENU_NAME(id) #id,

// A control of the window; its value is its row in design::kControls.
enum class ControlId : int { ALERTSMITH_DESIGN_CONTROLS(ALERTSMITH_ENUMERATOR) };
inline constexpr std::string_view kControlNames[] = {
    ALERTSMITH_DESIGN_CONTROLS(ALERTSMITH_CONTROL_NAME)};
inline constexpr int kControlCount = static_cast<int>(std::size(kControlNames));

// A menu entry; its value is its row in design::kMenu.
enum class MenuId : int { ALERTSMITH_DESIGN_MENU(ALERTSMITH_ENUMERATOR) };
inline constexpr std::string_view kMenuNames[] = {ALERTSMITH_DESIGN_MENU(ALERTSMITH_MENU_NAME)};
inline constexpr int kMenuCount = static_cast<int>(std::size(kMenuNames));

#undef ALERTSMITH_ENUMERATOR
#undef ALERTSMITH_CONTROL_NAME
#undef ALERTSMITH_MENU_NAME

// The option groups: one selected option each.
enum class OptionGroup : int { optIcon, optButton, optModalState, optPasteSettings };
inline constexpr std::string_view kOptionGroupNames[] = {"optIcon", "optButton", "optModalState",
                                                         "optPasteSettings"};

[[nodiscard]] constexpr int row(ControlId id) { return static_cast<int>(id); }
[[nodiscard]] constexpr int row(MenuId id) { return static_cast<int>(id); }

// The design name: "optIcon(3)", "cmdPaste", "mnuHelAbout".
[[nodiscard]] constexpr std::string_view name(ControlId id) {
    return kControlNames[static_cast<std::size_t>(id)];
}
[[nodiscard]] constexpr std::string_view name(MenuId id) {
    return kMenuNames[static_cast<std::size_t>(id)];
}
[[nodiscard]] constexpr std::string_view name(OptionGroup group) {
    return kOptionGroupNames[static_cast<std::size_t>(group)];
}

// The array a control belongs to ("optIcon" of "optIcon(3)"), or its whole
// name when it is in none.
[[nodiscard]] constexpr std::string_view arrayName(ControlId id) {
    const std::string_view n = name(id);
    return n.substr(0, n.find('('));
}

// The index of a control in its array (3 of "optIcon(3)"), or -1.
[[nodiscard]] constexpr int controlIndex(ControlId id) {
    const std::string_view n = name(id);
    const std::size_t open = n.find('(');
    if (open == std::string_view::npos) return -1;
    int index = 0;
    for (std::size_t i = open + 1; i < n.size() && n[i] != ')'; ++i) index = index * 10 + (n[i] - '0');
    return index;
}

// The control of array `array` with index `index`, or none.
[[nodiscard]] constexpr std::optional<ControlId> element(std::string_view array, int index) {
    for (int i = 0; i < kControlCount; ++i) {
        const auto id = static_cast<ControlId>(i);
        if (arrayName(id) == array && controlIndex(id) == index) return id;
    }
    return std::nullopt;
}

// The control or menu entry of a design name, or none.
[[nodiscard]] constexpr std::optional<ControlId> controlNamed(std::string_view design) {
    for (int i = 0; i < kControlCount; ++i)
        if (kControlNames[i] == design) return static_cast<ControlId>(i);
    return std::nullopt;
}
[[nodiscard]] constexpr std::optional<MenuId> menuNamed(std::string_view design) {
    for (int i = 0; i < kMenuCount; ++i)
        if (kMenuNames[i] == design) return static_cast<MenuId>(i);
    return std::nullopt;
}

// The option group of an option, or none.
[[nodiscard]] constexpr std::optional<OptionGroup> groupOf(ControlId id) {
    for (std::size_t g = 0; g < std::size(kOptionGroupNames); ++g)
        if (arrayName(id) == kOptionGroupNames[g]) return static_cast<OptionGroup>(g);
    return std::nullopt;
}

// Option `index` of `group`; an index the group lacks is no constant
// expression, and at run time throws std::bad_optional_access.
[[nodiscard]] constexpr ControlId option(OptionGroup group, int index) {
    return element(name(group), index).value();
}

// The message, title, help file and help context fields.
[[nodiscard]] constexpr ControlId txtSetting(int index) {
    return element("txtSetting", index).value();
}
// The field's index, or -1 for any other control.
[[nodiscard]] constexpr int fieldIndex(ControlId id) {
    return arrayName(id) == "txtSetting" ? controlIndex(id) : -1;
}

}  // namespace presenter
