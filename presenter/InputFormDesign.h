#pragma once

// The design of the second window, frmInputMain ("InputBox Builder"): its
// controls, its menu bar and its typed ids, in the row types of the builder
// window's design (FormDesign.h). The same rules run both windows: the focus
// and key rules (FormEvents in WindowEvents.h, formKeyMeaning in KeyRules.h)
// take either window's description (MsgForm, InputForm) and nothing else.
//
// How a view builds and reports this window (the Qt, Win32 and web views
// alike):
// - Build the controls from design::kInputControls and the menu bar from
//   design::kInputMenu, exactly as the first window's from its tables: the
//   same kinds, captions with "&" before the access key, twips, tab places
//   (design::kInputTabOrder), help numbers; a row's typed id
//   (InputControlId, InputMenuId) is its index. The window's name, caption
//   and client size are kInputWindowName, kInputWindowCaption,
//   kInputClientWidth and kInputClientHeight.
// - Report every toolkit event to InputBuilderPresenter::events(), an
//   InputWindowEvents: the same calls with the same meaning as the first
//   window's WindowEvents (focusArrived, focusLeft, keyDown, typed,
//   accessKey, tabStop, clicked, menuChosen, windowStateChanged), named by
//   this window's ids.
// - Show what the presenter says through InputBuilderView
//   (InputBuilderView.h).
// - The first window's "Input&Box Builder" asks the front end, through
//   presenter::WindowOpener, to open this window, or to bring it forward
//   when it is open already; this window's "&Exit Program!" asks it to end
//   the program (WindowOpener::exitProgram).

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "FormDesign.h"

namespace presenter {

// X(enumerator, design name): the controls in the order of design::kInputControls.
// The fields: 0 prompt, 1 title, 2 default text, 3 X, 4 Y, 5 help file,
// 6 help context, 7 the variable; each label before its field.
#define ALERTSMITH_INPUT_CONTROLS(X)                                                           \
    X(lblInput_0, "lblInput(0)")                                                               \
    X(txtInput_0, "txtInput(0)")                                                               \
    X(lblInput_1, "lblInput(1)")                                                               \
    X(txtInput_1, "txtInput(1)")                                                               \
    X(lblInput_2, "lblInput(2)")                                                               \
    X(txtInput_2, "txtInput(2)")                                                               \
    X(lblInput_3, "lblInput(3)")                                                               \
    X(txtInput_3, "txtInput(3)")                                                               \
    X(lblInput_4, "lblInput(4)")                                                               \
    X(txtInput_4, "txtInput(4)")                                                               \
    X(lblInput_5, "lblInput(5)")                                                               \
    X(txtInput_5, "txtInput(5)")                                                               \
    X(cmdBrowse, "cmdBrowse")                                                                  \
    X(lblInput_6, "lblInput(6)")                                                               \
    X(txtInput_6, "txtInput(6)")                                                               \
    X(lblInput_7, "lblInput(7)")                                                               \
    X(txtInput_7, "txtInput(7)")                                                               \
    X(cmdShow, "cmdShow")                                                                      \
    X(cmdPaste, "cmdPaste")                                                                    \
    X(cmdReset, "cmdReset")                                                                    \
    X(chkESCMinimize, "chkESCMinimize")                                                        \
    X(chkAutoPaste, "chkAutoPaste")                                                            \
    X(chkAfterPaste, "chkAfterPaste")

// X(enumerator): the menu entries in the order of design::kInputMenu.
#define ALERTSMITH_INPUT_MENU(X)                                                               \
    X(mnuExitProgram)                                                                          \
    X(mnuExtras)                                                                               \
    X(mnuExtReadCall)                                                                          \
    X(mnuExtCopyAnswerTest)                                                                    \
    X(mnuExtCopyAnswerTestVbs)                                                                 \
    X(mnuExtSep1)                                                                              \
    X(mnuExtChrW)                                                                              \
    X(mnuExtSep2)                                                                              \
    ALERTSMITH_LANGUAGE_MENU_IDS(X)                                                            \
    ALERTSMITH_HELP_MENU_IDS(X)

#define ALERTSMITH_INPUT_ENUMERATOR(id, ...) id,
#define ALERTSMITH_INPUT_CONTROL_NAME(id, name) name,
#define ALERTSMITH_INPUT_MENU_NAME(id) #id,

// A control of frmInputMain; its value is its row in design::kInputControls.
// Another type than ControlId: a control of one window cannot be named for
// the other.
enum class InputControlId : int { ALERTSMITH_INPUT_CONTROLS(ALERTSMITH_INPUT_ENUMERATOR) };
inline constexpr std::string_view kInputControlNames[] = {
    ALERTSMITH_INPUT_CONTROLS(ALERTSMITH_INPUT_CONTROL_NAME)};
inline constexpr int kInputControlCount = static_cast<int>(std::size(kInputControlNames));

// A menu entry of frmInputMain; its value is its row in design::kInputMenu.
enum class InputMenuId : int { ALERTSMITH_INPUT_MENU(ALERTSMITH_INPUT_ENUMERATOR) };
inline constexpr std::string_view kInputMenuNames[] = {
    ALERTSMITH_INPUT_MENU(ALERTSMITH_INPUT_MENU_NAME)};
inline constexpr int kInputMenuCount = static_cast<int>(std::size(kInputMenuNames));

#undef ALERTSMITH_INPUT_ENUMERATOR
#undef ALERTSMITH_INPUT_CONTROL_NAME
#undef ALERTSMITH_INPUT_MENU_NAME

// The window has no option buttons: a group type no value of which exists.
enum class InputOptionGroup : int {};

[[nodiscard]] constexpr int row(InputControlId id) { return static_cast<int>(id); }
[[nodiscard]] constexpr int row(InputMenuId id) { return static_cast<int>(id); }
[[nodiscard]] constexpr std::string_view name(InputControlId id) {
    return kInputControlNames[static_cast<std::size_t>(id)];
}
[[nodiscard]] constexpr std::string_view name(InputMenuId id) {
    return kInputMenuNames[static_cast<std::size_t>(id)];
}

// The fields by their index: 0 prompt, 1 title, 2 default text, 3 X, 4 Y,
// 5 help file, 6 help context, 7 the variable.
[[nodiscard]] constexpr InputControlId txtInput(int index) {
    constexpr InputControlId fields[] = {
        InputControlId::txtInput_0, InputControlId::txtInput_1, InputControlId::txtInput_2,
        InputControlId::txtInput_3, InputControlId::txtInput_4, InputControlId::txtInput_5,
        InputControlId::txtInput_6, InputControlId::txtInput_7};
    return fields[index];
}

namespace design {

// clang-format off
inline constexpr Control kInputControls[] = {
    // tab name               frame kind                 caption                picture  left  top   width height val enabled help
    {0,  "lblInput(0)",       "",   K::Label,            "&Prompt :",           P::None, 240,  120,  735,  195,   0, true, 0},
    {1,  "txtInput(0)",       "",   K::MultiLineTextBox, "",                    P::None, 240,  360,  5175, 1335,  0, true, 20},
    {2,  "lblInput(1)",       "",   K::Label,            "&Title :",            P::None, 240,  1860, 390,  195,   0, true, 0},
    {3,  "txtInput(1)",       "",   K::TextBox,          "",                    P::None, 1800, 1815, 3615, 285,   0, true, 20},
    {4,  "lblInput(2)",       "",   K::Label,            "&Default :",          P::None, 240,  2220, 615,  195,   0, true, 0},
    {5,  "txtInput(2)",       "",   K::TextBox,          "",                    P::None, 1800, 2175, 3615, 285,   0, true, 20},
    {6,  "lblInput(3)",       "",   K::Label,            "&Left X :",           P::None, 240,  2580, 615,  195,   0, true, 0},
    {7,  "txtInput(3)",       "",   K::TextBox,          "",                    P::None, 1800, 2535, 1335, 285,   0, true, 21},
    {8,  "lblInput(4)",       "",   K::Label,            "Top &Y :",            P::None, 3300, 2580, 615,  195,   0, true, 0},
    {9,  "txtInput(4)",       "",   K::TextBox,          "",                    P::None, 4080, 2535, 1335, 285,   0, true, 21},
    {10, "lblInput(5)",       "",   K::Label,            "Help &File :",        P::None, 240,  2940, 705,  195,   0, true, 0},
    {11, "txtInput(5)",       "",   K::TextBox,          "",                    P::None, 1800, 2895, 3255, 285,   0, true, 22},
    {12, "cmdBrowse",         "",   K::CommandButton,    "...",                 P::None, 5085, 2880, 345,  315,   0, true, 22},
    {13, "lblInput(6)",       "",   K::Label,            "Help C&ontext :",     P::None, 240,  3300, 1005, 195,   0, true, 0},
    {14, "txtInput(6)",       "",   K::TextBox,          "",                    P::None, 1800, 3255, 3615, 285,   0, true, 22},
    {15, "lblInput(7)",       "",   K::Label,            "Variable &name :",    P::None, 240,  3660, 1125, 195,   0, true, 0},
    {16, "txtInput(7)",       "",   K::TextBox,          "strInput",            P::None, 1800, 3615, 3615, 285,   0, true, 23},
    {17, "cmdShow",           "",   K::CommandButton,    "&View Input Box",     P::None, 5640, 360,  2055, 375,   0, true, 24},
    {18, "cmdPaste",          "",   K::CommandButton,    "&Copy Code",          P::None, 5640, 795,  2055, 375,   0, true, 24},
    {19, "cmdReset",          "",   K::CommandButton,    "&Reset All To Default", P::None, 5640, 1230, 2055, 375, 0, true, 24},
    {20, "chkESCMinimize",    "",   K::CheckBox,         "ESC to minimize window", P::None, 240, 4080, 2175, 285, 1, true, 24},
    {21, "chkAutoPaste",      "",   K::CheckBox,         "Auto copy code when minimizing", P::None, 2640, 4080, 2805, 285, 1, true, 24},
    {22, "chkAfterPaste",     "",   K::CheckBox,         "After-copy confirmation", P::None, 5640, 4095, 1980, 255, 0, true, 24},
};

inline constexpr MenuItem kInputMenu[] = {
    {"mnuExitProgram", MenuPlace::BarCommand, "&Exit Program!", {}},
    {"mnuExtras", MenuPlace::BarMenu, "E&xtras", {}},
    {"mnuExtReadCall", MenuPlace::InMenu, "&Read Call from Clipboard", {}},
    {"mnuExtCopyAnswerTest", MenuPlace::InMenu, "Copy with &Answer Test", {}},
    {"mnuExtCopyAnswerTestVbs", MenuPlace::InMenu, "Copy with Answer Test for VB&Script", {}},
    {"mnuExtSep1", MenuPlace::Separator, "-", {}},
    {"mnuExtChrW", MenuPlace::CheckItem, "Characters Outside Windows-1252 as Chr&W()", {}},
    {"mnuExtSep2", MenuPlace::Separator, "-", {}},
    ALERTSMITH_LANGUAGE_MENU_ROWS
    ALERTSMITH_HELP_MENU_ROWS
};
// clang-format on

static_assert(namesMatch(kInputControls, kInputControlNames) &&
                  namesMatch(kInputMenu, kInputMenuNames),
              "the typed ids and the design tables of frmInputMain disagree");

// The window itself.
inline constexpr std::string_view kInputWindowName = "frmInputMain";
inline constexpr std::string_view kInputWindowCaption = "InputBox Builder";
inline constexpr int kInputClientWidth = 7935;   // twips
inline constexpr int kInputClientHeight = 4560;  // twips

// Help topics of the window's F1 (each control's helpContext names one).
inline constexpr int kInputTextsTopic = 20;     // Prompt, Title and Default
inline constexpr int kInputPositionTopic = 21;  // X and Y
inline constexpr int kInputHelpTopic = 22;      // the box's Help File and Help Context
inline constexpr int kInputVariableTopic = 23;  // the variable
inline constexpr int kInputCommandsTopic = 24;  // the commands and the copy settings

inline constexpr std::size_t kInputTabStopCount = tabStopCount(kInputControls);
inline constexpr std::array<InputControlId, kInputTabStopCount> kInputTabOrder =
    tabOrderOf<InputControlId, kInputTabStopCount>(kInputControls);

[[nodiscard]] constexpr const Control& control(InputControlId id) {
    return kInputControls[static_cast<std::size_t>(id)];
}
[[nodiscard]] constexpr const MenuItem& menuItem(InputMenuId id) {
    return kInputMenu[static_cast<std::size_t>(id)];
}

}  // namespace design

class InputBuilderPresenter;
class InputBuilderView;

// frmInputMain as the rules every window runs by take it (see MsgForm).
struct InputForm {
    using Control = InputControlId;
    using Menu = InputMenuId;
    using Group = InputOptionGroup;
    using Presenter = InputBuilderPresenter;
    using View = InputBuilderView;
    static constexpr bool kHasOptions = false;
    static constexpr std::span<const design::Control> kControls{design::kInputControls};
    static constexpr std::span<const design::MenuItem> kMenu{design::kInputMenu};
    static constexpr std::span<const InputControlId> kTabOrder{design::kInputTabOrder};
    static constexpr std::optional<InputOptionGroup> groupOf(InputControlId) {
        return std::nullopt;
    }
    static constexpr int optionIndex(InputControlId) { return -1; }
    // Every field of the window can always be typed in.
    static constexpr std::u16string_view unavailableNote(InputControlId) { return u""; }
};

}  // namespace presenter
