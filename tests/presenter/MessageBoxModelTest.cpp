/*
 * Checks how a message box behaves without opening a window. A MessageBoxModel is built from a
 * prompt, a style number and an optional title, then asked for its buttons, its copy text, its
 * line breaks and its answer to a key, a click or a close. The answers come back as BoxAction
 * values to compare, and the focused button is passed in by the test. Text widths come from a
 * TextMeasure defined here, so the expected lines depend on no real font. The tables hold one case
 * a row, named in the trace when it fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "presenter/MessageBoxModel.h"

// The message box as Windows shows it, style by style: what a user sees on
// it and what each key and click does.
namespace {

using presenter::BoxAction;
using presenter::BoxKey;
using presenter::MessageBoxModel;
namespace style = codegen::style;

}  // namespace

namespace presenter {
// GoogleTest finds this by the namespace of its argument, so it has to stand in presenter, outside
// the unnamed namespace, which is closed and reopened around it. Without it a failed comparison
// would print the action's raw bytes. The kind prints as its number.
void PrintTo(const BoxAction& a, std::ostream* os) {
    *os << "{kind " << a.kind << ", code " << a.code << ", button " << a.button << "}";
}
}  // namespace presenter

namespace {

// Cuts each UTF-16 unit down to a char, which is right for the ASCII captions used here and would
// garble anything else.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// Returns the captions with their & still in them; the text without it is a separate member,
// tested further down.
std::vector<std::string> captionsOf(const MessageBoxModel& box) {
    std::vector<std::string> captions;
    for (const presenter::BoxButton& button : box.buttons()) captions.push_back(narrow(button.caption));
    return captions;
}

// The default button's index is the style's default part divided by 256. vbDefaultButton4 is 768,
// which gives index 3: the Help button after Yes, No and Cancel, but past the end of Retry and
// Cancel, where 0 is expected.
TEST(MessageBoxModel, EachStyleGivesItsButtonsDefaultWayOutAndIcon) {
    const struct {
        codegen::StyleValue style;
        std::vector<std::string> captions;
        // In the order of the buttons. Help has 0, as it opens help instead of answering the box.
        std::vector<int> codes;
        std::u16string letters;  // one per button, blank for none
        int defaultButton;
        // The answer given by Esc and by closing the box. It is empty for sets with neither Cancel
        // nor a lone OK, which the user can leave only by a button.
        std::optional<int> escape;
        std::u16string icon;
    } rows[] = {
        {0, {"OK"}, {1}, u" ", 0, codegen::vbOK, u""},
        {style::vbOKCancel, {"OK", "Cancel"}, {1, 2}, u"  ", 0, codegen::vbCancel, u""},
        {style::vbOKCancel + style::vbDefaultButton2, {"OK", "Cancel"}, {1, 2}, u"  ", 1,
         codegen::vbCancel, u""},
        {style::vbAbortRetryIgnore + style::vbCritical, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5},
         u"ARI", 0, std::nullopt, u"Critical Error"},
        {style::vbAbortRetryIgnore + style::vbDefaultButton3, {"&Abort", "&Retry", "&Ignore"},
         {3, 4, 5}, u"ARI", 2, std::nullopt, u""},
        {style::vbYesNoCancel + style::vbQuestion + style::vbDefaultButton3,
         {"&Yes", "&No", "Cancel"}, {6, 7, 2}, u"YN ", 2, codegen::vbCancel, u"Question"},
        {style::vbYesNo + style::vbExclamation + style::vbDefaultButton2, {"&Yes", "&No"}, {6, 7},
         u"YN", 1, std::nullopt, u"Exclamation"},
        {style::vbRetryCancel + style::vbInformation, {"&Retry", "Cancel"}, {4, 2}, u"R ", 0,
         codegen::vbCancel, u"Information"},
        // A default past the last button falls back to the first.
        {style::vbDefaultButton3, {"OK"}, {1}, u" ", 0, codegen::vbOK, u""},
        {style::vbYesNo + style::vbDefaultButton3, {"&Yes", "&No"}, {6, 7}, u"YN", 0, std::nullopt,
         u""},
        {style::vbRetryCancel + style::vbDefaultButton4, {"&Retry", "Cancel"}, {4, 2}, u"R ", 0,
         codegen::vbCancel, u""},
        // Help comes after the set's buttons and counts as one of them.
        {style::vbYesNoCancel + style::vbMsgBoxHelpButton + style::vbDefaultButton4,
         {"&Yes", "&No", "Cancel", "Help"}, {6, 7, 2, 0}, u"YN  ", 3, codegen::vbCancel, u""},
        {style::vbMsgBoxHelpButton + style::vbDefaultButton2, {"OK", "Help"}, {1, 0}, u"  ", 1,
         codegen::vbOK, u""},
        // An icon value of no known icon reads as none; modality changes nothing here.
        {style::vbYesNo + 0x70 + style::vbSystemModal, {"&Yes", "&No"}, {6, 7}, u"YN", 0,
         std::nullopt, u""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("style " + std::to_string(r.style));
        const MessageBoxModel box(u"p", r.style, u"t");
        EXPECT_EQ(captionsOf(box), r.captions);
        std::vector<int> codes;
        std::u16string letters;
        for (const presenter::BoxButton& button : box.buttons()) {
            codes.push_back(button.code);
            // A button without a letter becomes a blank, so that the string keeps one place per
            // button and a letter on the wrong button shows up.
            letters += button.letter == 0 ? u' ' : button.letter;
        }
        EXPECT_EQ(codes, r.codes);
        EXPECT_EQ(letters, r.letters);
        EXPECT_EQ(box.defaultButton(), r.defaultButton);
        EXPECT_EQ(box.escapeAnswer(), r.escape);
        // The button in this action is 0 whichever button owns the code: closing Yes, No, Cancel
        // gives code 2 with button 0, though Cancel stands at index 2. Without a way out, the
        // empty action is expected.
        const BoxAction closed = r.escape ? BoxAction{BoxAction::Answer, *r.escape, 0} : BoxAction{};
        EXPECT_EQ(box.answerClose(), closed);
        EXPECT_EQ(box.iconMeaning(), r.icon);
    }
}

TEST(MessageBoxModel, CaptionsAreReadWithoutTheirMarkAndUnderlineTheirLetter) {
    const MessageBoxModel box(u"p", style::vbYesNoCancel + style::vbMsgBoxHelpButton, u"t");
    const auto& b = box.buttons();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].text, u"Yes");
    // The mark is a position in the text without the &, so "&Yes" gives 0 for its Y. No mark has
    // to be -1, since 0 is a real position.
    EXPECT_EQ(b[0].mark, 0);
    EXPECT_EQ(b[2].text, u"Cancel");
    EXPECT_EQ(b[2].mark, -1);
    EXPECT_EQ(b[3].text, u"Help");
}

TEST(MessageBoxModel, TitleAndCopyTextAreWindows) {
    const std::u16string rule = u"---------------------------\r\n";
    const struct {
        const char* name;
        std::u16string prompt;
        codegen::StyleValue style;
        // A missing title and an empty one both give the default title, while a title of one blank
        // is kept as it is.
        std::optional<std::u16string> title;
        std::u16string copied;
    } rows[] = {
        // Every kind of line break is CR LF in the copy; marks are left out
        // of the captions, not out of the prompt or the title.
        {"three buttons and help", u"Save?\r\nLost otherwise.\r\rReally.\nYes",
         style::vbYesNoCancel + style::vbMsgBoxHelpButton, u"R&W",
         rule + u"R&W\r\n" + rule + u"Save?\r\nLost otherwise.\r\n\r\nReally.\r\nYes\r\n" + rule +
             u"Yes   No   Cancel   Help   \r\n" + rule},
        {"no title", u"Done", 0, std::nullopt,
         rule + u"VB Alertsmith\r\n" + rule + u"Done\r\n" + rule + u"OK   \r\n" + rule},
        {"an empty title", u"", style::vbAbortRetryIgnore, u"",
         rule + u"VB Alertsmith\r\n" + rule + u"\r\n" + rule + u"Abort   Retry   Ignore   \r\n" +
             rule},
        {"blanks are kept", u"  Choose  ", style::vbOKCancel, u" ",
         rule + u" \r\n" + rule + u"  Choose  \r\n" + rule + u"OK   Cancel   \r\n" + rule},
    };
    // Each caption in the copy is followed by three blanks, the last one too, so the expected
    // texts end their button line in blanks that must not be trimmed.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const MessageBoxModel box(r.prompt, r.style, r.title);
        EXPECT_EQ(box.copyText(), r.copied);
    }
    EXPECT_EQ(MessageBoxModel(u"x", 0, std::nullopt).title(), u"VB Alertsmith");
    // The readable text drops the blanks around each line and joins the lines with a bare LF,
    // where the copy text keeps the blanks and writes CR LF.
    EXPECT_EQ(MessageBoxModel(u"   Choose the default button   \r\n two ", 0, u"t").readableText(),
              u"Choose the default button\ntwo");
}

constexpr int kLeft = MessageBoxModel::kKeyLeft;
constexpr int kRight = MessageBoxModel::kKeyRight;
constexpr int kUp = MessageBoxModel::kKeyUp;
constexpr int kDown = MessageBoxModel::kKeyDown;
// Passed in place of a button's index when the focus is on no button: in the text field, or
// nowhere in a box without one.
constexpr int kField = MessageBoxModel::kField;
constexpr presenter::Modifiers kShift = presenter::ShiftModifier;
constexpr presenter::Modifiers kCtrl = presenter::ControlModifier;
constexpr presenter::Modifiers kAlt = presenter::AltModifier;
constexpr presenter::Modifiers kCmd = presenter::MetaModifier;

// The code comes first, then the index, and both are ints that swap unnoticed: answer(7, 1) is No,
// the second button.
BoxAction answer(int code, int button) { return {BoxAction::Answer, code, button}; }
BoxAction focus(int button) { return {BoxAction::Focus, 0, button}; }
const BoxAction kNothing{};
const BoxAction kCopy{BoxAction::Copy};
const BoxAction kHelp{BoxAction::Help};
const BoxAction kPassOn{BoxAction::PassOn};

TEST(MessageBoxModel, KeysAnswerAsOnWindows) {
    const codegen::StyleValue ync = style::vbYesNoCancel;
    const codegen::StyleValue yn = style::vbYesNo;
    const codegen::StyleValue ari = style::vbAbortRetryIgnore;
    const struct {
        const char* name;
        codegen::StyleValue style;
        int focused;
        // In this order: the key, the character it typed or 0, the modifiers, and whether the key
        // is being held down.
        BoxKey key;
        BoxAction action;
    } rows[] = {
        {"Enter presses the focused button", ync, 1, {presenter::vbKeyReturn}, answer(7, 1)},
        {"Space too", ync, 2, {presenter::vbKeySpace}, answer(2, 2)},
        {"a held Space presses nothing more", ync, 2, {presenter::vbKeySpace, u' ', 0, true}, kNothing},
        {"Enter with nothing focused: the default", ync + style::vbDefaultButton2, kField,
         {presenter::vbKeyReturn}, answer(7, 1)},
        {"Enter on Help opens help", style::vbMsgBoxHelpButton, 1, {presenter::vbKeyReturn}, kHelp},
        {"Esc answers Cancel", ync, 0, {presenter::vbKeyEscape}, answer(2, 0)},
        {"Esc answers a lone OK", 0, 0, {presenter::vbKeyEscape}, answer(1, 0)},
        {"Esc does nothing on Yes, No", yn, 0, {presenter::vbKeyEscape}, kNothing},
        {"nor on Abort, Retry, Ignore", ari, 1, {presenter::vbKeyEscape}, kNothing},
        {"a letter presses its button", ync, 0, {'N', u'n'}, answer(7, 1)},
        {"with Shift too", ync, 0, {'N', u'N', kShift}, answer(7, 1)},
        {"and with Alt", ari, 0, {'I', u'i', kAlt}, answer(5, 2)},
        {"Option makes another character: the key's letter", ari, 0, {'R', u'\u00ae', kAlt},
         answer(4, 1)},
        {"the letter typed wins over the key (AZERTY's A is KeyQ)", ari, 0, {'Q', u'a'},
         answer(3, 0)},
        {"a letter no button has does nothing", ync, 0, {'Q', u'q'}, kNothing},
        {"Cancel has no letter", ync, 0, {'C', u'c'}, kNothing},
        {"Ctrl+letter presses nothing", ync, 0, {'Y', 0, kCtrl}, kNothing},
        {"Ctrl+C copies", ync, 0, {'C', 0, kCtrl}, kCopy},
        {"Ctrl+Insert copies", yn, 1, {MessageBoxModel::kKeyInsert, 0, kCtrl}, kCopy},
        {"Cmd+C copies", yn, 1, {'C', u'c', kCmd}, kCopy},
        {"Ctrl+Shift+C does not", ync, 0, {'C', 0, kCtrl | kShift}, kNothing},
        {"F1 asks for help", yn, 0, {presenter::vbKeyF1}, kHelp},
        {"Tab goes to the next button", ync, 2, {presenter::vbKeyTab}, focus(0)},
        {"Shift+Tab to the one before", ync, 0, {presenter::vbKeyTab, 0, kShift}, focus(2)},
        {"the arrows go round the buttons", ync, 0, {kLeft}, focus(2)},
        {"right", ync, 2, {kRight}, focus(0)},
        {"up", ari, 1, {kUp}, focus(0)},
        {"down", ari, 1, {kDown}, focus(2)},
    };
    // For letters the typed character counts first: Q typing "a" gives Abort, 3. Option+R types a
    // sign that no button has, so the key's own R decides and gives Retry, 4. Focus moves wrap
    // round: with three buttons, Tab from 2 goes to 0 and Left from 0 goes to 2.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const MessageBoxModel box(u"p", r.style, u"t");
        // The model is const here and remembers no focus. A move comes back as a Focus action,
        // which the caller has to carry out.
        EXPECT_EQ(box.answerKey(r.key, r.focused), r.action);
    }
}

TEST(MessageBoxModel, ABoxWithAFieldLeavesTheFieldItsKeys) {
    MessageBoxModel box(u"", style::vbOKCancel, u"Paste");
    // Makes the field a stop in the Tab order, between the last button and the first: field, 0, 1,
    // field. It also changes what kField means for Enter, which pressed the default button in the
    // box without a field and is now passed on.
    box.setHasField(true);
    EXPECT_EQ(box.answerKey({'C', 0, kCtrl}, kField), kPassOn);
    EXPECT_EQ(box.answerKey({presenter::vbKeyReturn}, kField), kPassOn);
    EXPECT_EQ(box.answerKey({'O', u'o'}, kField), kPassOn);
    // Esc and Tab remain the box's own even in the field; otherwise the keyboard could not leave
    // it.
    EXPECT_EQ(box.answerKey({presenter::vbKeyEscape}, kField), answer(2, 0));
    EXPECT_EQ(box.answerKey({presenter::vbKeyTab}, kField), focus(0));
    EXPECT_EQ(box.answerKey({presenter::vbKeyTab}, 1), focus(kField));
    EXPECT_EQ(box.answerKey({presenter::vbKeyTab, 0, kShift}, kField), focus(1));
    // With the focus on a button the same keys copy the box's text again.
    EXPECT_EQ(box.answerKey({'C', 0, kCtrl}, 0), kCopy);
    EXPECT_EQ(box.answerClick(1), answer(2, 1));
}

// Every character 7 pixels wide: an average of 7, so 278 dialog units are
// 486 pixels, 69 characters.
class FixedWidth : public presenter::TextMeasure {
public:
    // A dialog unit is a quarter of the average width, so 278 x 7 / 4 = 486.5, cut to 486. A full
    // line of 69 characters is 69 x 7 = 483 pixels, the width expected for the wrapped texts.
    [[nodiscard]] int width(std::u16string_view text) const override {
        return 7 * static_cast<int>(text.size());
    }
};

std::vector<std::u16string> repeat(const std::u16string& word, int times) {
    return std::vector<std::u16string>(static_cast<std::size_t>(times), word);
}

TEST(MessageBoxModel, TextWrapsWhereWindowsWrapsIt) {
    const FixedWidth measure;
    // The screen's width and height, the height of a line, then the width and the height the box
    // needs besides its text, as the sums in the cases below use them.
    const presenter::BoxRoom screen{1920, 1040, 15, 80, 120};
    // 185 characters: 36 words of four letters and a blank, and "end".
    std::u16string long185;
    // Fourteen words with the blanks between them are 14 x 5 - 1 = 69 characters, exactly a full
    // line. The 36 words therefore fall into 14, 14 and 8, the last eight sharing their line with
    // "end!!".
    for (int i = 0; i < 36; ++i) long185 += u"word ";
    long185 += u"end";
    ASSERT_EQ(long185.size(), 183u);
    long185 += u"!!";
    // One character short of a full line, so the first of the four blanks after it would still fit
    // and the others would not. None of them may show or count: the width is 68 x 7 = 476.
    const std::u16string line68 = u"word word word word word word word word word word word word word wor";
    ASSERT_EQ(line68.size(), 68u);
    const struct {
        const char* name;
        std::u16string prompt;
        presenter::BoxRoom room;
        std::vector<std::u16string> lines;
        // The longest line in pixels. Blanks at the end of a line that was not wrapped do count: 3
        // + 25 + 3 characters give 217.
        int width;
    } rows[] = {
        {"a short text is as wide as its longest line", u"Save?\r\nYes or no", screen,
         {u"Save?", u"Yes or no"}, 63},
        {"a long one wraps at 278 dialog units, at a blank", long185, screen,
         {u"word word word word word word word word word word word word word word",
          u"word word word word word word word word word word word word word word",
          u"word word word word word word word word end!!"},
         483},
        {"a word wider than that breaks at the edge", std::u16string(150, u'x'), screen,
         {std::u16string(69, u'x'), std::u16string(69, u'x'), std::u16string(12, u'x')}, 483},
        {"the blanks at a break are not shown", line68 + u"    next", screen,
         {line68, u"next"}, 476},
        {"leading blanks stay", u"   Choose the default button   ", screen,
         {u"   Choose the default button   "}, 217},
        {"empty lines stay", u"a\r\n\r\nb", screen, {u"a", u"", u"b"}, 7},
        // 41 lines, 40 of them 99 characters long: at 69 characters a line
        // they would take 81 lines, more than 800 pixels.
        {"a box too tall is made wider", [] {
             // At 81 lines of 15 pixels the text alone is 1215 high. Once a line holds 99
             // characters there are 41 lines, 615 pixels and 120 for the rest, which fits into
             // 800. The lone CR has to break the line as CR LF does.
             std::u16string text;
             for (int i = 0; i < 40; ++i) text += std::u16string(99, u'y') + u"\r";
             return text + u"z";
         }(),
         presenter::BoxRoom{1920, 800, 15, 80, 120},
         [] {
             std::vector<std::u16string> lines = repeat(std::u16string(99, u'y'), 40);
             lines.push_back(u"z");
             return lines;
         }(),
         693},
        // 5/8 of 480 less 80 is 220 pixels, 31 characters.
        {"a narrow screen wraps sooner", long185, presenter::BoxRoom{480, 1040, 15, 80, 120},
         [] {
             // Six words are 29 characters, 203 pixels; a seventh would make 34, over the 31 that
             // fit. The 36 words fill six lines and leave "end!!" for a seventh.
             std::vector<std::u16string> lines = repeat(u"word word word word word word", 6);
             lines.push_back(u"end!!");
             return lines;
         }(),
         203},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const presenter::WrappedText wrapped = MessageBoxModel(r.prompt, 0, u"t").wrap(measure, r.room);
        EXPECT_EQ(wrapped.lines, r.lines);
        EXPECT_EQ(wrapped.width, r.width);
    }
}

}  // namespace

namespace {

// Counts what it measures, at 7 pixels a character.
class CountingWidth : public presenter::TextMeasure {
public:
    [[nodiscard]] int width(std::u16string_view text) const override {
        // The interface's width is const, so the counters have to be mutable to change in here.
        ++calls;
        // The lengths are added up as well, because a few measures of very long texts can cost as
        // much as many short ones.
        characters += text.size();
        return 7 * static_cast<int>(text.size());
    }
    mutable std::size_t calls = 0;
    mutable std::size_t characters = 0;
};

// A pasted 100,000-character word (a log line, a path) opens its box at
// once: its lines are found with a few measures each, not one a character.
TEST(MessageBoxModel, AHugeWordIsBrokenWithFewMeasures) {
    const CountingWidth measure;
    const std::u16string word(100000, u'x');
    const presenter::WrappedText wrapped =
        MessageBoxModel(word, 0, u"t").wrap(measure, presenter::BoxRoom{1920, 1040, 15, 80, 120});
    // Too tall at every width: the widest, 7/8 of 1920 less 80 pixels, 228 characters.
    ASSERT_EQ(wrapped.lines.size(), 439u);
    // 1680 less 80 is 1600 pixels, and 1600 / 7 = 228.5, so 228 whole characters fit.
    EXPECT_EQ(wrapped.lines.front(), std::u16string(228, u'x'));
    // The 438 full lines hold 99,864 characters, which leaves 136 for the last.
    EXPECT_EQ(wrapped.lines.back(), std::u16string(100000 - 438 * 228, u'x'));
    // Measuring after each character would take about 100,000 calls for a single width.
    EXPECT_LT(measure.calls, 20000u);
    // Catches what the count of calls misses: measuring the whole rest of the word once for each
    // of the 439 lines is few calls, but about 22 million characters.
    EXPECT_LT(measure.characters, 10000000u);
}

}  // namespace
