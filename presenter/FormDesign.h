#pragma once

// The design of the builder window: every control with its name, kind,
// container, tab place, caption, position and size in twips, value and
// enabled state at load, and help context number; the menu bar; the window's
// own properties. frmMsgMain builds itself from these tables and from nothing
// else, so a change of design is a change of a row here.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "ControlId.h"
#include "Keys.h"

namespace presenter::design {

enum class Kind { Label, TextBox, MultiLineTextBox, Frame, CommandButton, CheckBox, Option, Image };

// The standard message-box pictures the images show.
enum class Picture { None, Information, Exclamation, Question, Critical };

inline constexpr int kNoTab = -1;

struct Control {
    int tab;                     // place in the tab order, or kNoTab
    std::string_view name;       // object name; arrays as "optIcon(3)"
    std::string_view container;  // the frame it sits in; empty for the window
    Kind kind;
    std::string_view caption;  // caption or text; "&" marks the access key
    Picture picture;
    int left, top, width, height;  // twips, from the container's top-left corner
    int value;                     // check box 0/1; option 1 = selected
    bool enabled;
    int helpContext;  // topic of the program's help file for F1; 0 for none
};

using K = Kind;
using P = Picture;

// In the order of the tab column; the images stand where they appear in their frame.
// clang-format off
inline constexpr Control kControls[] = {
    // tab name                   frame     kind               caption                       picture         left   top    width  height val enabled help
    {0,  "Label2(3)",            "",       K::Label,          "&Message :",                 P::None,        240,   120,   735,   195,   0, true,  0},
    {1,  "txtSetting(0)",        "",       K::MultiLineTextBox, "",                         P::None,        240,   360,   5175,  1335,  0, true,  0},
    {2,  "Frame3",               "",       K::Frame,          "&Icons",                     P::None,        240,   1800,  2535,  2655,  0, true,  0},
    {3,  "optIcon(0)",           "Frame3", K::Option,         "No Icon",                    P::None,        720,   240,   1215,  375,   1, true,  0},
    {kNoTab, "imgButton(0)",     "Frame3", K::Image,          "",                           P::Information, 120,   600,   480,   480,   0, true,  0},
    {4,  "optIcon(1)",           "Frame3", K::Option,         "Information",                P::None,        720,   600,   1095,  495,   0, true,  0},
    {kNoTab, "imgButton(2)",     "Frame3", K::Image,          "",                           P::Question,    120,   1080,  480,   480,   0, true,  0},
    {5,  "optIcon(2)",           "Frame3", K::Option,         "Question",                   P::None,        720,   1080,  1215,  495,   0, true,  0},
    {kNoTab, "imgButton(1)",     "Frame3", K::Image,          "",                           P::Exclamation, 120,   1560,  480,   480,   0, true,  0},
    {6,  "optIcon(3)",           "Frame3", K::Option,         "Exclamation",                P::None,        720,   1560,  1215,  495,   0, true,  0},
    {kNoTab, "imgButton(3)",     "Frame3", K::Image,          "",                           P::Critical,    120,   2040,  480,   480,   0, true,  0},
    {7,  "optIcon(4)",           "Frame3", K::Option,         "Critical Error",             P::None,        720,   2040,  1215,  495,   0, true,  0},
    {8,  "Frame4",               "",       K::Frame,          "&Buttons",                   P::None,        3000,  1800,  2415,  2655,  0, true,  0},
    {9,  "optButton(0)",         "Frame4", K::Option,         "OK",                         P::None,        240,   360,   1815,  255,   1, true,  0},
    {10, "optButton(1)",         "Frame4", K::Option,         "OK && Cancel",               P::None,        240,   720,   1815,  255,   0, true,  0},
    {11, "optButton(2)",         "Frame4", K::Option,         "Abort, Retry && Ignore",     P::None,        240,   1080,  1815,  255,   0, true,  0},
    {12, "optButton(3)",         "Frame4", K::Option,         "Yes, No && Cancel",          P::None,        240,   1440,  1815,  255,   0, true,  0},
    {13, "optButton(4)",         "Frame4", K::Option,         "Yes && No",                  P::None,        240,   1800,  1815,  255,   0, true,  0},
    {14, "optButton(5)",         "Frame4", K::Option,         "Retry && Cancel",            P::None,        240,   2160,  1815,  255,   0, true,  0},
    {15, "Label2(0)",            "",       K::Label,          "&Title :",                   P::None,        240,   4560,  390,   195,   0, true,  0},
    {16, "txtSetting(1)",        "",       K::TextBox,        "",                           P::None,        1800,  4560,  3615,  285,   0, true,  0},
    {17, "Label2(1)",            "",       K::Label,          "Help &File :",               P::None,        240,   4920,  705,   195,   0, true,  0},
    {18, "txtSetting(2)",        "",       K::TextBox,        "",                           P::None,        1800,  4920,  3255,  285,   0, true,  7},
    {19, "cmdBrowse",            "",       K::CommandButton,  "...",                        P::None,        5085,  4905,  345,   315,   0, true,  0},
    {20, "Label2(2)",            "",       K::Label,          "Help C&ontext :",            P::None,        240,   5280,  1005,  195,   0, true,  0},
    {21, "txtSetting(3)",        "",       K::TextBox,        "0",                          P::None,        1800,  5280,  3615,  285,   0, false, 7},
    {22, "Frame5",               "",       K::Frame,          "Modal &State",               P::None,        5640,  1800,  2055,  1215,  0, true,  0},
    {23, "optModalState(0)",     "Frame5", K::Option,         "Application Modal",          P::None,        240,   240,   1575,  495,   1, true,  0},
    {24, "optModalState(1)",     "Frame5", K::Option,         "System Modal",               P::None,        240,   675,   1335,  360,   0, true,  0},
    {25, "Frame6",               "",       K::Frame,          "&Default Button",            P::None,        5640,  3120,  2055,  975,   0, true,  0},
    {26, "cmdDefaultButton(2)",  "Frame6", K::CommandButton,  "Default Button",             P::None,        240,   360,   1575,  375,   0, true,  4},
    {27, "cmdShow",              "",       K::CommandButton,  "&View Message Box",          P::None,        5640,  4320,  2055,  375,   0, true,  4},
    {28, "cmdPaste",             "",       K::CommandButton,  "&Copy Code",                 P::None,        5640,  4755,  2055,  375,   0, true,  4},
    {29, "cmdReset",             "",       K::CommandButton,  "&Reset All To Default",      P::None,        5640,  5190,  2055,  375,   0, true,  4},
    {30, "chkESCMinimize",       "",       K::CheckBox,       "ESC to minimize window",     P::None,        240,   5730,  2175,  285,   1, true,  6},
    {31, "chkAutoPaste",         "",       K::CheckBox,       "Auto copy code when minimizing", P::None,    2640,  5730,  2805,  285,   1, true,  6},
    {32, "chkAfterPaste",        "",       K::CheckBox,       "After-copy confirmation",    P::None,        5640,  5745,  1980,  255,   0, true,  6},
    {33, "Frame2",               "",       K::Frame,          "Co&py Settings",             P::None,        5640,  240,   2055,  1470,  0, true,  0},
    {34, "optPasteSettings(0)",  "Frame2", K::Option,         "Copy number",                P::None,        225,   360,   1590,  255,   1, true,  5},
    {35, "optPasteSettings(1)",  "Frame2", K::Option,         "Copy constants",             P::None,        240,   735,   1410,  255,   0, true,  5},
    {36, "chkOmitDefault",       "Frame2", K::CheckBox,       "Omit default",               P::None,        510,   1035,  1260,  195,   0, true,  6},
};
// clang-format on

// What a screen reader names a control whose caption says nothing of what it
// does: the browse button's "..." and the pictures, which have no caption.
// Every other control is named by its caption, or a field by the label
// before it.
inline constexpr std::string_view pictureMeaning(Picture picture) {
    switch (picture) {
        case Picture::Information:
            return "Information";
        case Picture::Exclamation:
            return "Exclamation";
        case Picture::Question:
            return "Question";
        case Picture::Critical:
            return "Critical Error";  // as the option beside it says
        case Picture::None:
            break;
    }
    return "";
}

inline constexpr std::string_view kBrowseAccessibleName = "Browse for help file";

// The name a screen reader gives `c` where its caption is no name; empty
// where the caption or its label names it.
inline constexpr std::string_view accessibleName(const Control& c) {
    if (c.kind == Kind::Image) return pictureMeaning(c.picture);
    if (c.name == "cmdBrowse") return kBrowseAccessibleName;
    return "";
}

// An option's place among the options of its frame, which a screen reader
// says with it ("1 of 5"): 1 for the first, and the number of options.
struct GroupPlace {
    int position = 0;
    int count = 0;
};
inline constexpr GroupPlace groupPlace(const Control& option) {
    GroupPlace place;
    for (const Control& c : kControls) {
        if (c.kind != Kind::Option || c.container != option.container) continue;
        ++place.count;
        if (&c == &option) place.position = place.count;
    }
    return place;
}

// The window itself.
inline constexpr std::string_view kWindowName = "frmMsgMain";
inline constexpr std::string_view kWindowCaption = "Alertsmith";
inline constexpr int kClientWidth = 7935;   // twips
inline constexpr int kClientHeight = 6135;  // twips
inline constexpr int kWindowLeft = 1080;    // as designed; start-up centres the window
inline constexpr int kWindowTop = 960;

// The twips were laid out for a font whose dialog base units are 6 x 13
// pixels at 15 twips per pixel; the window scales the design by how far its
// own font differs from that.
inline constexpr double kTwipsPerPixel = 15.0;
inline constexpr double kDesignCharWidth = 6.0;
inline constexpr double kDesignCharHeight = 13.0;

// The menu bar, in order. A CheckItem is a command of a drop-down that shows a
// check mark while its option is on. A SubMenu stands in the drop-down and
// holds the RadioItem entries that follow it: a group of which exactly one is
// checked, `checked` saying which at start.
enum class MenuPlace { BarCommand, BarMenu, InMenu, CheckItem, Separator, SubMenu, RadioItem };

struct MenuItem {
    std::string_view name;
    MenuPlace place;
    std::string_view caption;
    Shortcut shortcut;          // modifiers and key; each view maps it to its toolkit
    bool checked = false;       // a RadioItem's check mark at start
};

// Rows every window's menu has: the Language submenu of Extras, and the
// Help menu (their ids: ALERTSMITH_LANGUAGE_MENU_IDS, ALERTSMITH_HELP_MENU_IDS).
#define ALERTSMITH_LANGUAGE_MENU_ROWS                                                           \
    {"mnuExtLanguage", MenuPlace::SubMenu, "&Language", {}},                                    \
    {"mnuExtLangVisualBasic", MenuPlace::RadioItem, "&Visual Basic (VB6, VBA, VBScript)", {},  \
     true},                                                                                     \
    {"mnuExtLangLibreOffice", MenuPlace::RadioItem, "&LibreOffice Basic", {}, false},
#define ALERTSMITH_HELP_MENU_ROWS                                                               \
    {"mnuHelp", MenuPlace::BarMenu, "&Help", {}},                                               \
    {"mnuHelOverview", MenuPlace::InMenu, "&Contents", {}},                                     \
    {"mnuHelSep2", MenuPlace::Separator, "-", {}},                                              \
    {"mnuHelAuthorInfo", MenuPlace::InMenu, "A&uthor Information", {}},                         \
    {"mnuHelCopyrightNotice", MenuPlace::InMenu, "Copyright &Notice", {}},                      \
    {"mnuHelSep1", MenuPlace::Separator, "-", {}},                                              \
    {"mnuHelAbout", MenuPlace::InMenu, "&About", {ControlModifier, 'A'}},

inline constexpr MenuItem kMenu[] = {
    {"mnuExitProgram", MenuPlace::BarCommand, "&Exit Program!", {}},
    {"mnuBugReport", MenuPlace::BarCommand, "B&ug Report!", {}},
    {"mnuExtras", MenuPlace::BarMenu, "E&xtras", {}},
    {"mnuExtReadCall", MenuPlace::InMenu, "&Read Call from Clipboard", {}},
    {"mnuExtCopyIfThen", MenuPlace::InMenu, "Copy as &If ... Then", {}},
    {"mnuExtCopySelectCase", MenuPlace::InMenu, "Copy as &Select Case", {}},
    {"mnuExtSep1", MenuPlace::Separator, "-", {}},
    {"mnuExtChrW", MenuPlace::CheckItem, "Characters Outside Windows-1252 as Chr&W()", {}},
    {"mnuExtSep2", MenuPlace::Separator, "-", {}},
    // The style items' check items, from their table (codegen/StyleItems.h).
#define ALERTSMITH_STYLE_ITEM_ENTRY(setting, decoded, constant, value, option, key, menu, \
                                    caption, ...)                                         \
    {#menu, MenuPlace::CheckItem, caption, {}},
    ALERTSMITH_STYLE_ITEMS(ALERTSMITH_STYLE_ITEM_ENTRY)
#undef ALERTSMITH_STYLE_ITEM_ENTRY
    {"mnuExtSep3", MenuPlace::Separator, "-", {}},
    ALERTSMITH_LANGUAGE_MENU_ROWS
    {"mnuExtSep4", MenuPlace::Separator, "-", {}},
    {"mnuExtInputBoxBuilder", MenuPlace::InMenu, "Input&Box Builder", {}},
    ALERTSMITH_HELP_MENU_ROWS
};

// Help topics the Help menu opens.
inline constexpr int kAuthorInfoTopic = 11;
inline constexpr int kCopyrightNoticeTopic = 9;

// The row of a control or menu entry.
[[nodiscard]] constexpr const Control& control(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}
[[nodiscard]] constexpr const MenuItem& menuItem(MenuId id) {
    return kMenu[static_cast<std::size_t>(id)];
}

// The tables of any window against its typed ids: the same names in the
// same order.
template <class Row, std::size_t N, std::size_t M>
constexpr bool namesMatch(const Row (&rows)[N], const std::string_view (&names)[M]) {
    if (N != M) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].name != names[i]) return false;
    return true;
}

// The typed ids and the tables name the same controls and entries, in the
// same order: a row added, moved or renamed without its id does not compile.
static_assert(namesMatch(kControls, kControlNames) && namesMatch(kMenu, kMenuNames),
              "ControlId.h and the design tables disagree");

// The number of controls of a window's table that have a place in the tab order.
template <std::size_t N>
constexpr std::size_t tabStopCount(const Control (&table)[N]) {
    std::size_t count = 0;
    for (const Control& c : table)
        if (c.tab != kNoTab) ++count;
    return count;
}

// Those controls of a window's table by their place in the tab order, as its
// typed ids (a row's id is its index).
template <class Id, std::size_t Count, std::size_t N>
constexpr std::array<Id, Count> tabOrderOf(const Control (&table)[N]) {
    std::array<Id, Count> order{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].tab != kNoTab) order[n++] = static_cast<Id>(i);
    // A plain insertion sort: constexpr, and the tables are nearly in order.
    const auto tab = [&table](Id id) { return table[static_cast<std::size_t>(id)].tab; };
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0 && tab(order[j]) < tab(order[j - 1]); --j)
            std::swap(order[j], order[j - 1]);
    return order;
}

// The controls that have a place in the tab order, by that place: the order
// Tab moves the focus in, in every view.
inline constexpr std::size_t kTabStopCount = tabStopCount(kControls);
inline constexpr std::array<ControlId, kTabStopCount> kTabOrder =
    tabOrderOf<ControlId, kTabStopCount>(kControls);

// The letter a caption marks as its access key, as its capital ('V' of
// "&View Message Box"); 0 when it marks none ("&&" shows one "&").
[[nodiscard]] constexpr char accessLetter(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        const char next = caption[i + 1];
        if (next == '&') {
            ++i;
            continue;
        }
        return next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
    }
    return 0;
}

}  // namespace presenter::design

namespace presenter {

class BuilderPresenter;
class BuilderView;

// The builder window as the rules every window runs by take it (WindowEvents,
// KeyRules): its ids, its tables, its presenter and view. A second window
// has a description of the same shape (InputForm, in InputFormDesign.h).
struct MsgForm {
    using Control = ControlId;
    using Menu = MenuId;
    using Group = OptionGroup;
    using Presenter = BuilderPresenter;
    using View = BuilderView;
    static constexpr bool kHasOptions = true;
    static constexpr std::span<const design::Control> kControls{design::kControls};
    static constexpr std::span<const design::MenuItem> kMenu{design::kMenu};
    static constexpr std::span<const ControlId> kTabOrder{design::kTabOrder};
    static constexpr std::optional<OptionGroup> groupOf(ControlId id) {
        return presenter::groupOf(id);
    }
    static constexpr int optionIndex(ControlId id) { return controlIndex(id); }
    // What a screen reader is told when a label's access key passes over the
    // disabled field `field`: why the keyboard went on to the next control
    // instead. Empty for a field that says nothing.
    static constexpr std::u16string_view unavailableNote(ControlId field) {
        return field == ControlId::txtSetting_3
                   ? u"Help Context is unavailable until a help file is named."
                   : u"";
    }
};

}  // namespace presenter
