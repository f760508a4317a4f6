/*
 * Builds input box settings, hands them to InputBoxModel and compares its answers with figures
 * worked out by hand, with no window opened. The layout tests pass in a text measure of fixed
 * character width and an InputBoxRoom that describes the screen, its work area, the frame and the
 * font, so every pixel can be derived from the numbers shown. The key and click tests pass in what
 * was pressed and, for keys, which control has the focus, and get back an action. The model is
 * const throughout, so carrying out that action and keeping track of the focus is left to whoever
 * asks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "presenter/InputBoxModel.h"

// The input box as VB's runtime draws it: what it shows, where its parts and
// the box itself go, and what each key and click does.
namespace presenter {
// GoogleTest finds PrintTo through the namespace of its argument, so both overloads have to stand
// in presenter. In the unnamed namespace below they would be passed over, and a failed comparison
// would print raw bytes.
void PrintTo(const InputBoxAction& a, std::ostream* os) {
    *os << "{kind " << a.kind << ", focus " << a.focus << "}";
}
// Prints left, top and size in the order the expected rectangles are written.
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace presenter

namespace {

using presenter::InputBoxAction;
using presenter::InputBoxLayout;
using presenter::InputBoxModel;
using presenter::InputBoxRoom;
using presenter::PixelRect;

// Cuts each UTF-16 unit down to one char, which keeps ASCII alone intact. That is enough for the
// titles, captions and lines compared here.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// What is left out has a meaning of its own: an empty title gives the application's, an empty help
// file gives a box without Help, and a missing context reads as 0.
codegen::InputboxSetting settingOf(std::u16string prompt, std::u16string title = u"",
                                   std::u16string helpFile = u"",
                                   std::optional<std::int32_t> context = std::nullopt) {
    codegen::InputboxSetting setting;
    setting.InputPrompt = std::move(prompt);
    setting.InputTitle = std::move(title);
    setting.InputHelpFile = std::move(helpFile);
    setting.InputHelpContext = context;
    return setting;
}

// Every character 6 pixels wide, as the average of an 8-point dialog font.
class FixedWidth : public presenter::TextMeasure {
public:
    [[nodiscard]] int width(std::u16string_view text) const override {
        // 43 characters take 258 pixels and fit the prompt's 263, while 44 take 264 and do not.
        // The wrapping tests rest on this edge.
        return 6 * static_cast<int>(text.size());
    }
};

// A 1280 x 1024 screen at 96 dots per inch with a 40-pixel task bar at the
// bottom, an 8-point font (base units 6 x 13), a 3-pixel border and a
// 19-pixel title bar.
InputBoxRoom screen() {
    // The font units, line height and twip scale keep InputBoxRoom's defaults, and the figures
    // below depend on them. The frame adds 6 pixels across (3 + 3) and 25 down (3 + 19 + 3).
    InputBoxRoom room;
    room.screenWidth = 1280;
    room.screenHeight = 1024;
    room.workArea = {0, 0, 1280, 984};
    room.frameWidth = 3;
    room.titleHeight = 19;
    return room;
}

TEST(InputBoxModel, ShowsTheSettingsTextsAndButtons) {
    const struct {
        const char* name;
        codegen::InputboxSetting setting;
        std::string title;
        std::vector<std::string> captions;
        // OK answers 1, Cancel 2 and Help 0, in the order of the captions.
        std::vector<int> codes;
        bool help;
        std::int32_t context;
        // The prompt for a reader: CR, LF and CR LF all become one LF, and each line loses the
        // blanks round it. A closing line break stays. prompt() itself gives the text untouched.
        std::u16string readable;
    } rows[] = {
        {"a title of its own", settingOf(u"Your name?", u"Greeting"), "Greeting", {"OK", "Cancel"},
         {1, 2}, false, 0, u"Your name?"},
        {"no title: the application's", settingOf(u"Your name?"), "VB Alertsmith",
         {"OK", "Cancel"}, {1, 2}, false, 0, u"Your name?"},
        {"a help file adds Help below them", settingOf(u"Age?", u"t", u"app.hlp", 42), "t",
         {"OK", "Cancel", "Help"}, {1, 2, 0}, true, 42, u"Age?"},
        {"lines read as lines, blanks round them left out", settingOf(u"  Name:  \r\nAge:\rCity:\n"),
         "VB Alertsmith", {"OK", "Cancel"}, {1, 2}, false, 0, u"Name:\nAge:\nCity:\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const InputBoxModel box(r.setting);
        EXPECT_EQ(narrow(box.title()), r.title);
        EXPECT_EQ(box.prompt(), r.setting.InputPrompt);
        std::vector<std::string> captions;
        std::vector<int> codes;
        for (const presenter::BoxButton& button : box.buttons()) {
            captions.push_back(narrow(button.caption));
            codes.push_back(button.code);
        }
        EXPECT_EQ(captions, r.captions);
        EXPECT_EQ(codes, r.codes);
        EXPECT_EQ(box.hasHelp(), r.help);
        EXPECT_EQ(box.helpFile(), r.setting.InputHelpFile);
        EXPECT_EQ(box.helpContext(), r.context);
        EXPECT_EQ(box.readableText(), r.readable);
        // The field has the focus at the start, whether or not there is a Help button.
        EXPECT_EQ(box.initialFocus(), InputBoxModel::kField);
    }
    codegen::InputboxSetting withDefault = settingOf(u"Your name?");
    // Quotes come through as they are, not doubled as they would be inside a string in code.
    withDefault.InputDefault = u"Bob \"the\" Builder";
    EXPECT_EQ(InputBoxModel(withDefault).defaultText(), u"Bob \"the\" Builder");
}

// The whole box at 96 dots per inch: 244 x 76 dialog units, the prompt from
// the top left beside the 50 x 14 buttons, the field along the bottom, 7
// units from every edge; centred across, a third of the way down.
TEST(InputBoxModel, LaysTheBoxOutInDialogUnits) {
    const FixedWidth measure;
    for (const bool help : {false, true}) {
        SCOPED_TRACE(help ? "with Help" : "without Help");
        // The context is 1 in both rounds, so the Help button hangs on the help file alone. It
        // fits into free space beside the prompt, which is why the two rounds share the other
        // figures.
        const InputBoxModel box(settingOf(u"Your name?", u"Greeting", help ? u"a.hlp" : u"", 1));
        const InputBoxLayout layout = box.layout(measure, screen());
        // The client area plus the frame: 366 + 6 and 130 + 25. Left is (1280 - 372) / 2 = 454;
        // top is (1024 - 155) / 3, cut to 289.
        EXPECT_EQ(layout.window, (PixelRect{454, 289, 372, 155}));
        EXPECT_EQ(layout.client, (PixelRect{457, 311, 366, 130}));
        // A horizontal unit is a quarter of the base width and a vertical one an eighth of the
        // base height, rounded to whole pixels. The margin of 7 units is 10.5 across and 11.4
        // down, so 11 both ways. The width of 263 ends 6 pixels short of the buttons at 280.
        EXPECT_EQ(layout.prompt, (PixelRect{11, 11, 263, 81}));
        EXPECT_EQ(layout.promptLines, std::vector<std::u16string>{u"Your name?"});
        // 50 x 14 units come to 75 x 22.75, so 75 x 23. The left edge is 366 - 11 - 75 = 280. Each
        // further button stands 30 lower: 23 of height and a gap of 7.
        EXPECT_EQ(layout.ok, (PixelRect{280, 11, 75, 23}));
        EXPECT_EQ(layout.cancel, (PixelRect{280, 41, 75, 23}));
        EXPECT_EQ(layout.help, help ? std::optional(PixelRect{280, 71, 75, 23}) : std::nullopt);
        // 11 of margin, 81 of prompt and a gap of 7 put the top at 99. The height of 20 and the
        // lower margin of 11 then make up the client height of 130.
        EXPECT_EQ(layout.field, (PixelRect{11, 99, 344, 20}));
    }
}

// In a larger font (or at more dots per inch) every part grows with the
// base units and keeps its place: nothing overlaps, nothing leaves the box.
TEST(InputBoxModel, KeepsItsShapeInEveryFont) {
    const struct {
        // The line height is given apart from the vertical base unit, because a font's lines can
        // be taller than it: 17 against 16, or 25 against 24.
        int baseX, baseY, line;
    } fonts[] = {{6, 13, 13}, {7, 15, 15}, {8, 16, 17}, {9, 20, 20}, {11, 24, 25}};
    const FixedWidth measure;
    for (const auto& f : fonts) {
        SCOPED_TRACE("base units " + std::to_string(f.baseX) + " x " + std::to_string(f.baseY));
        InputBoxRoom room = screen();
        room.baseUnitX = f.baseX;
        room.baseUnitY = f.baseY;
        room.lineHeight = f.line;
        const InputBoxLayout l =
            InputBoxModel(settingOf(u"Your name?", u"t", u"a.hlp", 1)).layout(measure, room);
        // Help is there because the setting names a help file; without one this would read an
        // empty optional.
        const PixelRect& help = *l.help;
        // 244 / 4 is 61, so the width is 61 times the base unit, 549 for a base of 9. The 1 pixel
        // of tolerance leaves room for rounding.
        EXPECT_NEAR(l.client.width, 244 * f.baseX / 4, 1);
        EXPECT_EQ(l.ok.left + l.ok.width + l.prompt.left, l.client.width);  // same margin both sides
        EXPECT_EQ(l.ok.top, l.prompt.top);
        EXPECT_LT(l.prompt.left + l.prompt.width, l.ok.left);
        EXPECT_LT(l.ok.top + l.ok.height, l.cancel.top);
        EXPECT_LT(l.cancel.top + l.cancel.height, help.top);
        // Help is the lowest button, so clearing it keeps the whole column off the field.
        EXPECT_LT(help.top + help.height, l.field.top);
        EXPECT_EQ(l.field.left, l.prompt.left);
        EXPECT_EQ(l.field.left + l.field.width, l.ok.left + l.ok.width);
        EXPECT_EQ(l.field.top + l.field.height + l.prompt.top, l.client.height);
        EXPECT_GE(l.field.height, f.line);
        // The frame is that of screen() in every row: it does not grow with the font.
        EXPECT_EQ(l.window.width, l.client.width + 6);
        EXPECT_EQ(l.window.height, l.client.height + 25);
    }
}

std::vector<std::u16string> repeated(const std::u16string& line, std::size_t times) {
    return std::vector<std::u16string>(times, line);
}

// The prompt's place is 263 pixels wide: 43 characters of 6 pixels.
TEST(InputBoxModel, WrapsThePromptBesideTheButtons) {
    const FixedWidth measure;
    std::u16string words;  // 20 words of 4 letters: 100 characters
    for (int i = 0; i < 20; ++i) words += u"word ";
    // Eight words and their blanks take 39 characters. A ninth would end at 44, one letter past
    // the edge, so the line breaks before it.
    const std::u16string line43 = u"word word word word word word word word wor";
    std::u16string twelve;
    // The text ends in a line break, which opens a thirteenth, empty line.
    for (int i = 0; i < 12; ++i) twelve += u"line\r\n";
    InputBoxRoom small = screen();
    small.screenHeight = 240;
    small.workArea = {0, 0, 320, 240};
    const struct {
        const char* name;
        std::u16string prompt;
        InputBoxRoom room;
        std::vector<std::u16string> lines;
        // 81 pixels hold six lines of 13, so the rows of one to four lines leave the box at its
        // usual 155.
        int promptHeight;
        int windowTop;
        int windowHeight;
    } rows[] = {
        {"at a blank", words, screen(),
         {u"word word word word word word word word", u"word word word word word word word word",
          u"word word word word "},
         81, 289, 155},
        {"a word too long at the edge", std::u16string(100, u'x'), screen(),
         {std::u16string(43, u'x'), std::u16string(43, u'x'), std::u16string(14, u'x')}, 81, 289,
         155},
        {"CR, LF and CR LF each break a line", u"a\rb\nc\r\nd", screen(), {u"a", u"b", u"c", u"d"},
         81, 289, 155},
        {"an empty prompt", u"", screen(), {u""}, 81, 289, 155},
        {"more lines than the place holds make the box taller", twelve, screen(),
         [] {
             // Thirteen lines of 13 make 169, which is 88 more than 81. The box grows by as much,
             // from 155 to 243, and its top moves up to (1024 - 243) / 3 = 260.
             std::vector<std::u16string> lines = repeated(u"line", 12);
             lines.emplace_back();
             return lines;
         }(),
         169, 260, 243},
        // 240 pixels less 25 of frame, 11 of margin above and 38 for the
        // field and its gap and margin below leave 166: 12 lines.
        {"lines past the work area are cut off", twelve + twelve, small, repeated(u"line", 12),
         156, 3, 230},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const InputBoxLayout layout = InputBoxModel(settingOf(r.prompt)).layout(measure, r.room);
        EXPECT_EQ(layout.promptLines, r.lines);
        EXPECT_EQ(layout.prompt.height, r.promptHeight);
        // The field keeps its gap of 7 under the prompt, so a taller prompt pushes it down.
        EXPECT_EQ(layout.field.top, layout.prompt.top + r.promptHeight + 7);
        EXPECT_EQ(layout.window.top, r.windowTop);
        EXPECT_EQ(layout.window.height, r.windowHeight);
        for (const std::u16string& line : layout.promptLines)
            EXPECT_LE(measure.width(line), layout.prompt.width) << narrow(line);
    }
    EXPECT_EQ(words.size(), 100u);
    EXPECT_EQ(line43.size(), 43u);
}

// A prompt pasted from a log (a word of 100,000 characters) lays out at once,
// cut to what the screen holds.
TEST(InputBoxModel, AHugePromptIsCutToTheScreen) {
    const FixedWidth measure;
    const InputBoxLayout layout =
        InputBoxModel(settingOf(std::u16string(100000, u'x'))).layout(measure, screen());
    // 984 pixels less 25 of frame, 11 of margin above and 38 below: 70 lines of 13.
    EXPECT_EQ(layout.promptLines.size(), 70u);
    // The 70 lines fill the work area to the pixel: 11 + 910 + 38 + 25 = 984.
    EXPECT_EQ(layout.window.height, 11 + 70 * 13 + 38 + 25);
    // A third of the way down would be (1024 - 984) / 3 = 13. The box would then end at 997, below
    // the work area's 984, so it is moved up to 0.
    EXPECT_EQ(layout.window.top, 0);
}

TEST(InputBoxModel, StandsAtXAndYOrInVbsOwnPlaceOnTheWorkArea) {
    const FixedWidth measure;
    InputBoxRoom at144 = screen();  // 1920 x 1536 at 144 dots per inch
    at144.screenWidth = 1920;
    at144.screenHeight = 1536;
    at144.workArea = {0, 0, 1920, 1476};
    // A twip is 1/1440 inch, so 144 dots per inch give 0.1 pixel for each. At 96 it is 1/15, which
    // turns 1500 and 3000 twips into 100 and 200 pixels.
    at144.pixelsPerTwipX = at144.pixelsPerTwipY = 0.1;
    InputBoxRoom barAtTopLeft = screen();  // task bars on the left and at the top
    // Left, top, width, height: this area reaches the screen's right and bottom edges at 1280 and
    // 1024.
    barAtTopLeft.workArea = {60, 30, 1220, 994};
    const struct {
        const char* name;
        // Each coordinate stands alone. An empty one takes VB's own place on its axis, while 0 is
        // a real position.
        std::optional<std::int32_t> x, y;
        InputBoxRoom room;
        int left, top;
    } rows[] = {
        {"VB's own place: centred across, a third of the way down", {}, {}, screen(), 454, 289},
        {"X and Y in twips from the screen's corner", 1500, 3000, screen(), 100, 200},
        {"X alone: Y a third of the way down", 1500, {}, screen(), 100, 289},
        {"Y alone: centred across", {}, 0, screen(), 454, 0},
        {"twips at 144 dots per inch", 1500, 3000, at144, 150, 300},
        {"past the right and the bottom: kept on the work area", 30000, 30000, screen(), 908, 829},
        {"before the left and the top", -3000, -3000, screen(), 0, 0},
        {"the largest twips VB takes", 2147483647, -2147483647 - 1, screen(), 908, 0},
        {"under a task bar at the top left", 0, 0, barAtTopLeft, 60, 30},
        {"centred on the screen, not the work area", {}, {}, barAtTopLeft, 454, 289},
    };
    // The farthest place is where the box still fits whole: 1280 - 372 = 908 across and 984 - 155
    // = 829 down. With bars at the top left the nearest is 60, 30. Centring goes by the screen
    // even then: by that work area it would give 484, not 454.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        codegen::InputboxSetting setting = settingOf(u"Your name?");
        setting.InputX = r.x;
        setting.InputY = r.y;
        const InputBoxLayout layout = InputBoxModel(setting).layout(measure, r.room);
        EXPECT_EQ(layout.window.left, r.left);
        EXPECT_EQ(layout.window.top, r.top);
        // The client area moves with the window once that has been kept on the work area: 3 of
        // border across, 22 of border and title bar down.
        EXPECT_EQ(layout.client.left, r.left + 3);
        EXPECT_EQ(layout.client.top, r.top + 22);
    }
}

constexpr int kField = InputBoxModel::kField;
constexpr int kOk = InputBoxModel::kOk;
constexpr int kCancel = InputBoxModel::kCancel;
constexpr int kHelp = InputBoxModel::kHelp;
constexpr presenter::Modifiers kShift = presenter::ShiftModifier;
constexpr presenter::Modifiers kCtrl = presenter::ControlModifier;
constexpr presenter::Modifiers kAlt = presenter::AltModifier;

InputBoxAction focus(int control) { return {InputBoxAction::Focus, control}; }
const InputBoxAction kAccept{InputBoxAction::Accept};
const InputBoxAction kCancelled{InputBoxAction::Cancel};
const InputBoxAction kHelpOpens{InputBoxAction::Help};
// PassOn leaves the key to the field or the desktop, as for typing and Alt+Tab. kNothing uses the
// key up without effect, as for a letter pressed on OK.
const InputBoxAction kPassOn{InputBoxAction::PassOn};
const InputBoxAction kNothing{};

TEST(InputBoxModel, AnswersKeysAsVbsBoxDoes) {
    using namespace presenter;
    const struct {
        const char* name;
        // Key code, typed character, modifiers, and whether the key is a repeat from being held
        // down. A repeat of Enter or Space answers nothing; otherwise an Enter still held when the
        // box opens would close it at once.
        BoxKey key;
        int focused;
        // Tab runs field, OK, Cancel, Help and round again, and Shift+Tab runs backwards. Without
        // Help the ring closes at Cancel, so the two columns differ there, and also for F1, which
        // needs a help file.
        InputBoxAction withHelp;
        InputBoxAction withoutHelp;
    } rows[] = {
        {"Tab from the field", {vbKeyTab}, kField, focus(kOk), focus(kOk)},
        {"Tab from OK", {vbKeyTab}, kOk, focus(kCancel), focus(kCancel)},
        {"Tab from Cancel", {vbKeyTab}, kCancel, focus(kHelp), focus(kField)},
        {"Tab from Help", {vbKeyTab}, kHelp, focus(kField), focus(kField)},
        {"Shift+Tab from the field", {vbKeyTab, 0, kShift}, kField, focus(kHelp), focus(kCancel)},
        {"Shift+Tab from OK", {vbKeyTab, 0, kShift}, kOk, focus(kField), focus(kField)},
        {"Enter in the field", {vbKeyReturn}, kField, kAccept, kAccept},
        {"Shift+Enter in the field", {vbKeyReturn, 0, kShift}, kField, kAccept, kAccept},
        {"Enter on OK", {vbKeyReturn}, kOk, kAccept, kAccept},
        {"Enter on Cancel", {vbKeyReturn}, kCancel, kCancelled, kCancelled},
        {"Enter on Help", {vbKeyReturn}, kHelp, kHelpOpens, kHelpOpens},
        {"Enter held from before the box", {vbKeyReturn, 0, NoModifier, true}, kField, kNothing,
         kNothing},
        {"Space on OK", {vbKeySpace, u' '}, kOk, kAccept, kAccept},
        {"Space on Cancel", {vbKeySpace, u' '}, kCancel, kCancelled, kCancelled},
        {"Space on Help", {vbKeySpace, u' '}, kHelp, kHelpOpens, kHelpOpens},
        {"Space held on OK", {vbKeySpace, u' ', NoModifier, true}, kOk, kNothing, kNothing},
        {"Space in the field types", {vbKeySpace, u' '}, kField, kPassOn, kPassOn},
        {"Esc in the field", {vbKeyEscape}, kField, kCancelled, kCancelled},
        {"Esc on OK", {vbKeyEscape}, kOk, kCancelled, kCancelled},
        {"F1 in the field", {vbKeyF1}, kField, kHelpOpens, kNothing},
        {"F1 on OK", {vbKeyF1}, kOk, kHelpOpens, kNothing},
        {"a letter in the field", {'A', u'a'}, kField, kPassOn, kPassOn},
        {"Ctrl+C in the field", {'C', 0, kCtrl}, kField, kPassOn, kPassOn},
        {"Ctrl+Enter in the field", {vbKeyReturn, 0, kCtrl}, kField, kPassOn, kPassOn},
        {"Home in the field", {vbKeyHome}, kField, kPassOn, kPassOn},
        {"Alt+Tab is the desktop's", {vbKeyTab, 0, kAlt}, kField, kPassOn, kPassOn},
        {"a letter on OK", {'A', u'a'}, kOk, kNothing, kNothing},
        {"Ctrl+C on OK", {'C', 0, kCtrl}, kOk, kNothing, kNothing},
    };
    const InputBoxModel withHelp(settingOf(u"p", u"t", u"a.hlp", 7));
    const InputBoxModel withoutHelp(settingOf(u"p"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(withHelp.answerKey(r.key, r.focused), r.withHelp);
        // A box without Help has no such button to hold the focus, so the second column is not
        // looked at in those rows.
        if (r.focused != kHelp) {
            EXPECT_EQ(withoutHelp.answerKey(r.key, r.focused), r.withoutHelp);
        }
    }
}

TEST(InputBoxModel, AnswersClicksAndTheCloseButton) {
    const InputBoxModel withHelp(settingOf(u"p", u"t", u"a.hlp", 7));
    const InputBoxModel withoutHelp(settingOf(u"p"));
    EXPECT_EQ(withHelp.answerClick(kOk), kAccept);
    EXPECT_EQ(withHelp.answerClick(kCancel), kCancelled);
    EXPECT_EQ(withHelp.answerClick(kHelp), kHelpOpens);
    // A control the box does not have answers nothing, be it the missing Help or a number that
    // belongs to no button.
    EXPECT_EQ(withoutHelp.answerClick(kHelp), kNothing);
    EXPECT_EQ(withoutHelp.answerClick(5), kNothing);
    // Closing the box counts as Cancel, with or without a Help button.
    EXPECT_EQ(withHelp.answerClose(), kCancelled);
    EXPECT_EQ(withoutHelp.answerClose(), kCancelled);
}

}  // namespace
