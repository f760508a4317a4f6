// The InputBox Builder window through its presenter, over a fake window:
// the events the views report (keys, focus moves, clicks), the code Copy
// Code puts on the clipboard, the boxes that refuse a setting, and what the
// window asks of the input box and of the program around it.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakeInputBoxService.h"
#include "FakeServices.h"
#include "PresenterFixture.h"
#include "Prompts.h"
#include "presenter/CopyTarget.h"
#include "presenter/InputBuilderPresenter.h"
#include "presenter/InputBuilderView.h"
#include "presenter/InputFormDesign.h"
#include "presenter/KeyRules.h"
#include "presenter/WindowOpener.h"

namespace presenter {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the enum's own
// namespace. With it, a failed comparison of focus moves prints control names instead of bare
// values.
inline void PrintTo(InputControlId id, std::ostream* os) { *os << name(id); }
}  // namespace presenter

namespace presentertest {
namespace {

using presenter::FocusCause;
using presenter::InputControlId;
using presenter::InputMenuId;
using I = InputControlId;
using presenter::AltModifier;
using presenter::ControlModifier;
using presenter::NoModifier;
using presenter::ShiftModifier;

// frmInputMain's controls as plain values, starting from the design.
class FakeInputView : public presenter::InputBuilderView {
public:
    // Turns each row number straight into a control id, so the ids have to run from 0 to
    // kInputControlCount - 1 without gaps. Each control gets an enabled entry, but only text boxes
    // get a text and only check boxes a value.
    FakeInputView() {
        namespace design = presenter::design;
        for (int row = 0; row < presenter::kInputControlCount; ++row) {
            const auto id = static_cast<I>(row);
            const design::Control& c = design::control(id);
            enabled[id] = c.enabled;
            // A text box's caption in the design is its starting text. It is copied element by
            // element into UTF-16 units, with no decoding, so it comes out right only while those
            // captions are plain ASCII.
            if (c.kind == design::Kind::TextBox || c.kind == design::Kind::MultiLineTextBox)
                texts[id] = std::u16string(c.caption.begin(), c.caption.end());
            if (c.kind == design::Kind::CheckBox) values[id] = c.value;
        }
    }
    // A control without a text entry, such as a button, reads as an empty string. The lookup uses
    // find because operator[] would insert an entry and cannot be called in a const method.
    std::u16string text(I control) const override {
        const auto it = texts.find(control);
        return it == texts.end() ? std::u16string() : it->second;
    }
    void setText(I control, const std::u16string& text) override { texts[control] = text; }
    void setEnabled(I control, bool on) override { enabled[control] = on; }
    // at() throws for an id that has no entry; the constructor fills one in for each control of
    // the design, so that happens only for an id outside it.
    bool isEnabled(I control) const override { return enabled.at(control); }
    // Records the request and raises no event. The real focus change would come back as
    // focusArrived, so a test that needs the presenter to know about the move has to send that
    // event itself.
    void setFocus(I control) override { focusMoves.push_back(control); }
    void selectAll(I control) override { selectedAll.push_back(control); }
    // Reads 0, the unticked value, for a control without an entry, just as text() reads an empty
    // string.
    int value(I control) const override {
        const auto it = values.find(control);
        return it == values.end() ? 0 : it->second;
    }
    void setValue(I control, int value) override { values[control] = value; }
    // Menu items are kept by name, so tests can compare them with plain string literals and a
    // failure prints readable text.
    void openMenu(InputMenuId item) override { openedMenus.emplace_back(presenter::name(item)); }
    // The map starts empty and is filled only here, so a test that reads a tick with at() also
    // fails, by an exception, when the presenter did not set that tick at all.
    void setChecked(InputMenuId item, bool on) override {
        checked[std::string(presenter::name(item))] = on;
    }
    void minimize() override { ++minimized; }
    void announce(const std::u16string& text) override { announcements.push_back(text); }
    // Only counts. The fake window goes on working after a close, which lets one test make a
    // second copy and expect a count of 2.
    void close() override { ++closed; }
    platform::WindowHandle handle() const override { return platform::WindowHandle(&handleTarget); }

    // Only the address of this variable matters: it gives handle() a non-null value that stays the
    // same for the whole run. All fake views share it, so it cannot tell two windows apart.
    static inline int handleTarget = 0;
    std::map<I, std::u16string> texts;
    std::map<I, bool> enabled;
    std::map<I, int> values;
    std::map<std::string, bool> checked;
    std::vector<I> focusMoves;
    std::vector<I> selectedAll;
    std::vector<std::string> openedMenus;
    std::vector<std::u16string> announcements;
    int minimized = 0;
    int closed = 0;
};

using FakeInputBox = fakes::FakeInputBoxService;

// Stands in for the program around the window. Each request is noted by name in the order it came,
// and readings are stored as copies, so tests can look at them after the presenter's call has
// returned.
class FakeOpener : public presenter::WindowOpener {
public:
    void openInputBoxBuilder() override { calls.emplace_back("openInputBoxBuilder"); }
    void exitProgram() override { calls.emplace_back("exitProgram"); }
    void showMessageBoxCall(const codegen::CallReading& read) override {
        calls.emplace_back("showMessageBoxCall");
        readings.push_back(read);
    }
    void showInputBoxCall(const codegen::InputCallReading& read) override {
        calls.emplace_back("showInputBoxCall");
        inputReadings.push_back(read);
    }
    std::vector<std::string> calls;
    std::vector<codegen::CallReading> readings;
    std::vector<codegen::InputCallReading> inputReadings;
};

constexpr char16_t kHelpFile[] = u"C:\\help\\app.hlp";
constexpr std::u16string_view kWindowTitle = u"InputBox Builder";
// The expected wording is spelled out here and compared character for character, so a change to
// the program's text fails the tests. 2147483647 is the largest value of a signed 32-bit number,
// and the refusal table tries the one just above it.
constexpr prompts::Box kInvalidPosition{
    u"The position has to be a whole number of twips from 0 to 2147483647, or empty for the "
    u"box's own place.",
    48, u"Invalid Position"};
constexpr prompts::Box kInputAfterCopy{u"Input box declaration copied to clipboard.", 64,
                                       u"Paste Declaration"};
constexpr prompts::Box kInputNotCopied{
    u"The input box declaration could not be copied to the clipboard. \r"
    u"Another program may be using the clipboard; please try again in a moment.",
    16, u"VB Alertsmith"};

// A window of its own, for each case of a table.
struct FreshWindow {
    // The members are already built when this body runs, so the help file exists before the first
    // event but not yet while the presenter is being constructed. No shell and no window opener
    // are set here, unlike in the fixture.
    FreshWindow() { fakes.files.addFile(kHelpFile, u"app.hlp"); }
    struct Parts {
        fakes::FakeServices& fakes;
        FakeInputView& view;
        FakeInputBox& box;
        presenter::InputBuilderPresenter& builder;
    };
    // Hands out references, so that a table test can name the four parts in one structured
    // binding. They point into this object, which therefore has to outlive them: keep the
    // FreshWindow in a variable and don't call parts() on a temporary.
    Parts parts() { return {fakes, view, box, builder}; }
    // The order of these members matters. services is made from fakes, and builder is given
    // services, box and view, so builder has to come last: it is then built after the things it
    // uses and destroyed before them.
    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    FakeInputView view;
    FakeInputBox box;
    presenter::InputBuilderPresenter builder{services, box, view};
};

// GoogleTest builds a new fixture object for each test, so texts, clipboard, boxes and recorded
// calls start afresh. Within one test they pile up, and loops that reuse the window have to clear
// them.
class InputBuilderTest : public ::testing::Test {
protected:
    // Gives the presenter its shell and opener before a test sends any event. Both are members
    // declared ahead of presenter, so the pointers stay good until after the presenter is
    // destroyed.
    void SetUp() override {
        presenter.setShellActions(&shell);
        presenter.setWindowOpener(&opener);
        fakes.files.addFile(kHelpFile, u"app.hlp");
    }
    presenter::InputWindowEvents& events() { return presenter.events(); }
    // The user types into a field (the view holds the text) without leaving it.
    void type(int field, const std::u16string& text) { view.texts[presenter::txtInput(field)] = text; }
    // Puts the readable word (none) in place of an empty clipboard, so a failed comparison shows
    // what happened. Tests that expect no copy at all compare clipboard.current() with nullopt
    // instead.
    std::u16string clipboard() const { return fakes.clipboard.current().value_or(u"(none)"); }
    // Compares all boxes shown since the test began, in order, so the list given has to include
    // the earlier ones too.
    void expectBoxes(const std::vector<prompts::Box>& boxes) const {
        // A wrong count leaves this helper at once, before the loop could index past the end of
        // the shorter list. ASSERT_EQ returns only from this function, so the calling test goes
        // on.
        ASSERT_EQ(fakes.messageBox.calls.size(), boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const fakes::MessageBoxCall& call = fakes.messageBox.calls[i];
            EXPECT_EQ(call.prompt, boxes[i].prompt) << i;
            EXPECT_EQ(call.style, boxes[i].style) << i;
            // A box shown without a title counts as one with an empty title.
            EXPECT_EQ(call.title.value_or(u""), boxes[i].title) << i;
        }
    }

    // The presenter is declared last on purpose: it takes services, inputBox and view, and SetUp
    // hands it the shell and the opener, so all of them have to be built before it and destroyed
    // after it.
    fakes::FakeServices fakes;
    platform::Services services = fakes.services();
    FakeInputView view;
    FakeInputBox inputBox;
    FakeShell shell;
    FakeOpener opener;
    presenter::InputBuilderPresenter presenter{services, inputBox, view};
};

// What the user typed, and the one line Copy Code puts on the clipboard.
TEST_F(InputBuilderTest, CopyCodeWritesTheExactLineOfWhatTheFieldsHold) {
    struct Case {
        const char* name;
        std::map<int, std::u16string> fields;  // by index; the rest as the design has them
        bool libreOffice;
        std::u16string copied;
    };
    // Fields 0 to 2 are the first three arguments, 3 and 4 the position, 5 and 6 the help file and
    // context, and 7 the variable. Empty places at the end are dropped and those in between stay
    // as commas: with only 0, 3 and 4 filled, title and default are empty, which gives "Q", , ,
    // 100, 200.
    const Case cases[] = {
        {"the prompt alone", {{0, u"Your name?"}}, false, u"strInput = InputBox(\"Your name?\")"},
        {"prompt, title and default",
         {{0, u"Your name?"}, {1, u"Greeting"}, {2, u"Bob"}},
         false,
         u"strInput = InputBox(\"Your name?\", \"Greeting\", \"Bob\")"},
        {"no title: an empty place",
         {{0, u"Your name?"}, {2, u"Bob"}},
         false,
         u"strInput = InputBox(\"Your name?\", , \"Bob\")"},
        {"the position", {{0, u"Q"}, {3, u"100"}, {4, u"200"}}, false,
         u"strInput = InputBox(\"Q\", , , 100, 200)"},
        {"help file and context, and a variable of the user's",
         {{0, u"Q"}, {5, kHelpFile}, {6, u"12"}, {7, u"answer"}},
         false,
         u"answer = InputBox(\"Q\", , , , , \"C:\\help\\app.hlp\", 12)"},
        {"quotes doubled and lines broken",
         {{0, u"Say \"hi\"\r\nnow"}},
         false,
         u"strInput = InputBox(\"Say \"\"hi\"\"\" & chr(13) & \"now\")"},
        {"LibreOffice Basic: the position", {{0, u"Q"}, {3, u"100"}, {4, u"200"}}, true,
         u"strInput = InputBox(\"Q\", , , 100, 200)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, since a field, a language or a clipboard text left over from
        // the row before would change the result.
        FreshWindow w;
        auto [fresh, window, box, builder] = w.parts();
        // Writes to the view only and reports no leaving of a field. The copy therefore has to
        // collect what the fields hold by itself, as it must when the user types and then presses
        // the button's key.
        for (const auto& [index, text] : c.fields) window.texts[presenter::txtInput(index)] = text;
        if (c.libreOffice) builder.mnuExtLangLibreOfficeClick();
        builder.events().clicked(I::cmdPaste);
        EXPECT_EQ(fresh.clipboard.current().value_or(u"(none)"), c.copied);
        EXPECT_TRUE(fresh.messageBox.calls.empty());
        // Comparing the whole list also proves that the copy was announced exactly once.
        EXPECT_EQ(window.announcements, std::vector<std::u16string>{u"Code copied: " + c.copied});
    }
}

// Extras' copies with the test of the answer: VB6 and VBA tell Cancel from
// an empty answer; VBScript and LibreOffice Basic cannot, and say so.
TEST_F(InputBuilderTest, TheAnswerTestFollowsTheLineInEachLanguage) {
    // Neither field is left after typing, so the menu command too has to read the fields before it
    // writes code.
    type(0, u"Your name?");
    type(7, u"strName");
    events().menuChosen(InputMenuId::mnuExtCopyAnswerTest);
    // In VB6 and VBA a cancelled InputBox returns a null string, whose StrPtr is 0, while OK with
    // nothing typed returns an empty string with a real pointer. That is why the StrPtr branch has
    // to come before the comparison with "".
    EXPECT_EQ(clipboard(),
              u"strName = InputBox(\"Your name?\")\r\n"
              u"If StrPtr(strName) = 0 Then\r\n    ' Cancel\r\n"
              u"ElseIf strName = \"\" Then\r\n    ' OK with nothing typed\r\n"
              u"Else\r\n    ' the answer is in strName\r\nEnd If");
    // The part both weaker tests share. It starts in the middle of a comment line, because only
    // the language's name in front of it differs.
    const std::u16string emptyTest =
        u" gives \"\" for Cancel too: only an empty answer can be tested.\r\n"
        u"If strName = \"\" Then\r\n    ' Cancel, or OK with nothing typed\r\n"
        u"Else\r\n    ' the answer is in strName\r\nEnd If";
    // This command writes the VBScript form whatever the window's language is set to; here that is
    // still the starting one.
    events().menuChosen(InputMenuId::mnuExtCopyAnswerTestVbs);
    EXPECT_EQ(clipboard(),
              u"strName = InputBox(\"Your name?\")\r\n' VBScript's InputBox" + emptyTest);
    events().menuChosen(InputMenuId::mnuExtLangLibreOffice);
    // The same menu item as in the first step now gives the weaker test, because the language was
    // switched in between.
    events().menuChosen(InputMenuId::mnuExtCopyAnswerTest);
    EXPECT_EQ(clipboard(),
              u"strName = InputBox(\"Your name?\")\r\n' LibreOffice Basic's InputBox" + emptyTest);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// Where the code is being edited (--edit), the copy goes there instead of
// the clipboard, and the window closes.
class TakingTarget : public presenter::CopyTarget {
public:
    // The interface also covers message box copies. This one records nothing and returns false, so
    // an input box copy sent down the wrong path would show as a missing entry in taken.
    bool takeCopy(const codegen::MsgboxSetting&, codegen::TargetLanguage,
                  std::optional<codegen::AnswerForm>) override {
        return false;
    }
    // Returning true says the copy was taken, which is what makes the presenter leave the
    // clipboard alone and close the window. The setting is stored by value, so later changes in
    // the window don't reach it.
    bool takeInputCopy(const codegen::InputboxSetting& setting, codegen::TargetLanguage language,
                       std::optional<codegen::InputAnswerDialect> answer) override {
        taken.push_back({setting, language, answer});
        return true;
    }
    struct Copy {
        codegen::InputboxSetting setting;
        codegen::TargetLanguage language;
        std::optional<codegen::InputAnswerDialect> answer;
    };
    std::vector<Copy> taken;
};

// Makes two copies in one window, which works because the fake's close only counts. The plain copy
// carries no answer dialect. The VBScript one carries its dialect beside an unchanged language, so
// the target has to look at both to know what to write.
TEST_F(InputBuilderTest, ACopyTakenWhereTheCodeIsEditedClosesTheWindowAndLeavesTheClipboard) {
    TakingTarget target;
    presenter.setCopyTarget(&target);
    type(0, u"Q");
    events().clicked(I::cmdPaste);
    events().menuChosen(InputMenuId::mnuExtCopyAnswerTestVbs);
    ASSERT_EQ(target.taken.size(), 2u);
    EXPECT_EQ(target.taken[0].setting.InputPrompt, u"Q");
    EXPECT_EQ(target.taken[0].answer, std::nullopt);
    EXPECT_EQ(target.taken[1].answer, codegen::InputAnswerDialect::VbScript);
    EXPECT_EQ(target.taken[1].language, codegen::TargetLanguage::VisualBasic);
    EXPECT_EQ(view.closed, 2);
    EXPECT_EQ(fakes.clipboard.current(), std::nullopt);
}

// U+0416 is not in Windows-1252, so with the option on it becomes ChrW(&H416), joined by & to the
// literal "?" that follows. Choosing the item a second time takes the tick away again.
TEST_F(InputBuilderTest, ChrWInExtrasWritesCharactersOutsideWindows1252AsChrW) {
    type(0, u"\u0416?");
    events().menuChosen(InputMenuId::mnuExtChrW);
    EXPECT_TRUE(view.checked.at("mnuExtChrW"));
    events().clicked(I::cmdPaste);
    EXPECT_EQ(clipboard(), u"strInput = InputBox(ChrW(&H416) & \"?\")");
    events().menuChosen(InputMenuId::mnuExtChrW);
    EXPECT_FALSE(view.checked.at("mnuExtChrW"));
}

// The file named here does not exist in the fake file system, which would normally raise the
// question about a missing help file. The single expected box proves that the question is not
// asked when the language drops the help arguments anyway.
TEST_F(InputBuilderTest, LibreOfficeBasicLeavesTheHelpFileOutAndSaysSoWithoutLookingForIt) {
    type(0, u"Q");
    type(5, u"C:\\nowhere\\gone.hlp");
    type(6, u"3");
    events().menuChosen(InputMenuId::mnuExtLangLibreOffice);
    EXPECT_TRUE(view.checked.at("mnuExtLangLibreOffice"));
    // The two language ticks exclude each other: setting one has to clear the other.
    EXPECT_FALSE(view.checked.at("mnuExtLangVisualBasic"));
    events().clicked(I::cmdPaste);
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"Q\")");
    expectBoxes({{u"LibreOffice Basic cannot take everything this box has. The copied code leaves "
                  u"out:\r- the help file and help context (LibreOffice's InputBox takes neither)",
                  64, u"LibreOffice Basic"}});
}

// A setting no code can be written for: one box that says why, nothing on
// the clipboard, and a refused number's field takes the focus back.
TEST_F(InputBuilderTest, RefusedSettingsAreToldInOneBoxAndNothingIsCopied) {
    // focus lists the moves expected from one command; it stays empty where the refusal is not
    // about a number. previewToo is false where only the copy refuses the setting.
    struct Case {
        const char* name;
        std::map<int, std::u16string> fields;
        prompts::Box box;
        std::vector<I> focus;
        bool previewToo = true;  // View Input Box refuses it as well
    };
    // The numbers sit just outside their limits or well past them: 2147483648 is one more than a
    // Long holds, and 40000 is above 32767. The letter in "12a" can arrive only by pasting, since
    // the field refuses it when typed.
    const Case cases[] = {
        {"a variable that is no VB name",
         {{0, u"Q"}, {7, u"1st"}},
         {u"The variable name \"1st\" is not a Visual Basic name: it has to start with a letter "
          u"and hold only letters, digits and underscores (at most 255), and not be a word of "
          u"the language.",
          48, kWindowTitle},
         {},
         false},
        {"a help file without a context",
         {{0, u"Q"}, {5, kHelpFile}},
         {u"A help file needs a help context: InputBox takes the two together or neither.", 48,
          kWindowTitle},
         {}},
        {"a context without a help file",
         {{0, u"Q"}, {6, u"4"}},
         {u"A help context needs a help file: InputBox takes the two together or neither.", 48,
          kWindowTitle},
         {}},
        {"a context past 32767",
         {{0, u"Q"}, {5, kHelpFile}, {6, u"40000"}},
         prompts::kInvalidHelpContext,
         {I::txtInput_6}},
        {"a position pasted with a letter", {{0, u"Q"}, {4, u"12a"}}, kInvalidPosition,
         {I::txtInput_4}},
        {"a position too large for a Long", {{0, u"Q"}, {3, u"2147483648"}}, kInvalidPosition,
         {I::txtInput_3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        auto [fresh, window, box, builder] = w.parts();
        for (const auto& [index, text] : c.fields) window.texts[presenter::txtInput(index)] = text;
        builder.events().clicked(I::cmdPaste);
        builder.events().clicked(I::cmdShow);
        // Both commands ran in the same window, so a setting that both refuse gives two boxes and
        // no input box. With the bad variable name only the copy refuses, which gives one box and
        // one input box shown.
        ASSERT_EQ(fresh.messageBox.calls.size(), c.previewToo ? 2u : 1u);
        EXPECT_EQ(box.shown.size(), c.previewToo ? 0u : 1u);
        // Only the first box, the copy's, is compared by its words; the second is merely counted
        // above.
        EXPECT_EQ(fresh.messageBox.calls[0].prompt, c.box.prompt);
        EXPECT_EQ(fresh.messageBox.calls[0].style, c.box.style);
        EXPECT_EQ(fresh.messageBox.calls[0].title.value_or(u""), c.box.title);
        EXPECT_EQ(fresh.clipboard.current(), std::nullopt);
        EXPECT_EQ(window.announcements, std::vector<std::u16string>{});
        std::vector<I> focus = c.focus;
        // A refused number sends the focus back once for the copy and once for the preview, so
        // {txtInput_6} is expected as {txtInput_6, txtInput_6}. The check for empty is needed
        // because front() on an empty vector is undefined.
        if (!focus.empty()) focus.push_back(focus.front());  // once for each command
        EXPECT_EQ(window.focusMoves, focus);
    }
}

// The variable's name matters only to the written code, so a name the copy would refuse does not
// stop the preview. It still travels along in the setting.
TEST_F(InputBuilderTest, TheViewShowsTheBoxWhateverTheVariableAndLeavesTheClipboardAlone) {
    type(0, u"Your name?");
    type(1, u"Greeting");
    type(2, u"Bob");
    type(3, u"1440");
    type(7, u"not a name");
    inputBox.answers = {std::u16string(u"Ann")};
    events().clicked(I::cmdShow);
    ASSERT_EQ(inputBox.shown.size(), 1u);
    // The whole setting is compared, so the parts not named here, such as the help file and the
    // vertical position, have to be at their defaults. The text "1440" has to arrive as the number
    // 1440.
    codegen::InputboxSetting expected;
    expected.InputPrompt = u"Your name?";
    expected.InputTitle = u"Greeting";
    expected.InputDefault = u"Bob";
    expected.InputX = 1440;
    expected.InputVariable = u"not a name";
    EXPECT_EQ(inputBox.shown[0], expected);
    EXPECT_EQ(inputBox.parents[0], view.handle());
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_EQ(fakes.clipboard.current(), std::nullopt);
}

TEST_F(InputBuilderTest, AMissingHelpFileIsLookedForAsInTheBuilderWindow) {
    type(0, u"Q");
    type(5, u"C:\\nowhere\\gone.hlp");
    type(6, u"3");
    // Answering No goes on with the missing file and copies the code. Answering Yes, further down,
    // stops the command and puts the focus in the help file's field.
    fakes.messageBox.answers = {platform::vbNo};
    events().clicked(I::cmdPaste);
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"Q\", , , , , \"C:\\nowhere\\gone.hlp\", 3)");
    fakes.messageBox.answers = {platform::vbYes};
    // Without this the first copy would still be on the clipboard, and the check for nullopt could
    // not show that the second command copied nothing.
    fakes.clipboard.texts.clear();
    events().clicked(I::cmdPaste);
    EXPECT_EQ(fakes.clipboard.current(), std::nullopt);
    // One move in all: the copy that was answered with No did not touch the focus.
    EXPECT_EQ(view.focusMoves, std::vector<I>{I::txtInput_5});
    fakes.messageBox.answers = {platform::vbYes};
    events().clicked(I::cmdShow);
    EXPECT_TRUE(inputBox.shown.empty());
    // The question is asked again by each of the three commands; an earlier answer is not
    // remembered.
    expectBoxes({prompts::kHelpFileMissing, prompts::kHelpFileMissing, prompts::kHelpFileMissing});
}

TEST_F(InputBuilderTest, TheConfirmationComesWhenAskedAndAHeldClipboardIsTold) {
    type(0, u"Q");
    view.values[I::chkAfterPaste] = 1;
    events().clicked(I::cmdPaste);
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"Q\")");
    // From here the fake clipboard refuses the text. The confirmation is still asked for, yet the
    // second copy has to show only the failure box, and the announcement has to change with it.
    fakes.clipboard.held = true;
    events().clicked(I::cmdPaste);
    expectBoxes({kInputAfterCopy, kInputNotCopied});
    EXPECT_EQ(view.announcements,
              (std::vector<std::u16string>{u"Code copied: strInput = InputBox(\"Q\")",
                                           u"Code not copied."}));
}

TEST_F(InputBuilderTest, ResetEmptiesTheBoxAndKeepsTheCopyOptions) {
    // A single digit is accepted in the number fields too, so leaving them would not raise a
    // refusal that disturbs the test.
    for (int i = 0; i < 8; ++i) type(i, u"7");
    events().menuChosen(InputMenuId::mnuExtChrW);
    events().menuChosen(InputMenuId::mnuExtLangLibreOffice);
    view.values[I::chkAfterPaste] = 1;
    events().clicked(I::cmdReset);
    // Stops before field 7, because the variable goes back to strInput, its starting name, and not
    // to empty.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(view.texts.at(presenter::txtInput(i)), u"") << i;
    EXPECT_EQ(view.texts.at(I::txtInput_7), u"strInput");
    EXPECT_EQ(presenter.setting().ChrWOutside, codegen::kTrue);
    EXPECT_EQ(presenter.language(), codegen::TargetLanguage::LibreOfficeBasic);
    EXPECT_EQ(view.values.at(I::chkAfterPaste), 1);
    events().clicked(I::cmdPaste);
    // An empty prompt is still written, as "", because InputBox requires its first argument.
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"\")");
}

TEST_F(InputBuilderTest, BrowseNamesTheHelpFileAsChosen) {
    // The second answer, nullopt, is a cancelled dialog: the field has to keep the name from the
    // first one. The mixed case of the path checks that the name is taken over without change.
    fakes.fileDialog.answers = {std::u16string(u"C:\\Help\\App.HLP"), std::nullopt};
    events().clicked(I::cmdBrowse);
    EXPECT_EQ(view.texts.at(I::txtInput_5), u"C:\\Help\\App.HLP");
    events().clicked(I::cmdBrowse);
    EXPECT_EQ(view.texts.at(I::txtInput_5), u"C:\\Help\\App.HLP");
    ASSERT_EQ(fakes.fileDialog.requests.size(), 2u);
    // The dialog opens again on the name already in the field.
    EXPECT_EQ(fakes.fileDialog.requests[1].initialFileName, u"C:\\Help\\App.HLP");
    EXPECT_EQ(fakes.fileDialog.requests[0].title, u"Select Help File");
}

// The keys as the views report them: what each does in this window.
TEST_F(InputBuilderTest, EachAccessKeyReachesItsControlWhereverTheFocusIs) {
    struct Case {
        int key;
        std::vector<I> focus;          // focus moves ordered
        std::vector<std::string> shell;  // what the program around the window was asked
        std::vector<std::string> menus;  // drop-downs opened
    };
    const Case cases[] = {
        {'P', {I::txtInput_0}, {}, {}},
        {'T', {I::txtInput_1}, {}, {}},
        {'D', {I::txtInput_2}, {}, {}},
        {'L', {I::txtInput_3}, {}, {}},
        {'Y', {I::txtInput_4}, {}, {}},
        {'F', {I::txtInput_5}, {}, {}},
        {'O', {I::txtInput_6}, {}, {}},
        {'N', {I::txtInput_7}, {}, {}},
        {'V', {I::cmdShow}, {}, {}},
        {'C', {I::cmdPaste}, {}, {}},
        {'R', {I::cmdReset}, {}, {}},
        {'E', {}, {"confirmExit"}, {}},
        {'X', {}, {}, {"mnuExtras"}},
        {'H', {}, {}, {"mnuHelp"}},
        {'Q', {}, {}, {}},
    };
    // All keys go through one window, so the three recorded lists are emptied before each of them.
    // The boxes shown and the clipboard are left to build up for the two checks after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)));
        view.focusMoves.clear();
        shell.calls.clear();
        view.openedMenus.clear();
        // From the variable's field, or from a field the key's own control is.
        const I from = c.focus == std::vector<I>{I::txtInput_7} ? I::txtInput_0 : I::txtInput_7;
        // Tells the presenter where the focus is before the key comes, as a real view would have
        // done.
        events().focusArrived(from, FocusCause::User);
        const bool taken = events().keyDown(from, c.key, AltModifier);
        // Q belongs to no control or menu here, so it has to be reported as not taken.
        EXPECT_EQ(taken, c.key != 'Q');
        EXPECT_EQ(view.focusMoves, c.focus);
        EXPECT_EQ(shell.calls, c.shell);
        EXPECT_EQ(view.openedMenus, c.menus);
        // The fake does not answer setFocus with an event, so the arrival that the window would
        // report is sent by hand.
        for (const I moved : c.focus) events().focusArrived(moved, FocusCause::User);
    }
    // Exactly one box over the whole table, so no other key started the preview.
    EXPECT_EQ(inputBox.shown.size(), 1u);  // Alt+V
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"\")");  // Alt+C
}

TEST_F(InputBuilderTest, TabGoesRoundTheWindowInItsOrder) {
    const std::vector<I> order = {I::txtInput_0, I::txtInput_1,    I::txtInput_2,  I::txtInput_3,
                                  I::txtInput_4, I::txtInput_5,    I::cmdBrowse,   I::txtInput_6,
                                  I::txtInput_7, I::cmdShow,       I::cmdPaste,    I::cmdReset,
                                  I::chkESCMinimize, I::chkAutoPaste, I::chkAfterPaste};
    // Each neighbouring pair is checked both ways. The modulo closes the ring: for the last of the
    // 15 stops, index 14, (14 + 1) % 15 is 0, so chkAfterPaste leads to txtInput_0, and going
    // backward leads from there to chkAfterPaste.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const I next = order[(i + 1) % order.size()];
        EXPECT_EQ(events().tabStop(order[i]), next) << i;
        EXPECT_EQ(events().tabStop(next, true), order[i]) << i;
    }
}

TEST_F(InputBuilderTest, F1OpensTheTopicOfEachControl) {
    const std::map<I, int> topics = {
        {I::txtInput_0, 20},     {I::txtInput_1, 20},   {I::txtInput_2, 20},
        {I::txtInput_3, 21},     {I::txtInput_4, 21},   {I::txtInput_5, 22},
        {I::cmdBrowse, 22},      {I::txtInput_6, 22},   {I::txtInput_7, 23},
        {I::cmdShow, 24},        {I::cmdPaste, 24},     {I::cmdReset, 24},
        {I::chkESCMinimize, 24}, {I::chkAutoPaste, 24}, {I::chkAfterPaste, 24}};
    for (const auto& [control, topic] : topics) {
        // Cleared for each control so that the comparison sees only the topic asked for by this
        // key press.
        shell.calls.clear();
        EXPECT_TRUE(events().keyDown(control, presenter::vbKeyF1, NoModifier));
        EXPECT_EQ(shell.calls, std::vector<std::string>{"helpTopic " + std::to_string(topic)})
            << presenter::name(control);
    }
}

TEST_F(InputBuilderTest, PositionsAndContextTakeDigitsOnlyAndTheOtherFieldsEverything) {
    for (const I field : {I::txtInput_3, I::txtInput_4, I::txtInput_6}) {
        EXPECT_EQ(events().typed(field, u'7', NoModifier), u'7');
        EXPECT_EQ(events().typed(field, u'-', NoModifier), 0);
        EXPECT_EQ(events().typed(field, u'a', ShiftModifier), 0);
        // Backspace arrives as a character as well. It has to pass the digit filter, or the user
        // could not correct a number.
        EXPECT_EQ(events().typed(field, u'\b', NoModifier), u'\b');
    }
    // Each of the three fields refused two characters, the minus and the letter, with one beep for
    // each. The digit and the backspace made no sound.
    EXPECT_EQ(fakes.desktop.beeps, 3 * 2);
    for (const I field : {I::txtInput_0, I::txtInput_1, I::txtInput_2, I::txtInput_5, I::txtInput_7})
        EXPECT_EQ(events().typed(field, u'-', NoModifier), u'-');
}

TEST_F(InputBuilderTest, LeavingAFieldKeepsItAndARefusedNumberTakesTheFocusBackOnce) {
    // Arriving in a text field selects its contents, so that typing replaces them.
    events().focusArrived(I::txtInput_1, FocusCause::User);
    EXPECT_EQ(view.selectedAll, std::vector<I>{I::txtInput_1});
    type(1, u"Greeting");
    events().focusLeft(I::txtInput_1, I::txtInput_2, FocusCause::User);
    events().focusArrived(I::txtInput_2, FocusCause::User);
    // The title is in the setting as soon as the field is left; no command had to run for it.
    EXPECT_EQ(presenter.setting().InputTitle, u"Greeting");
    events().focusArrived(I::txtInput_3, FocusCause::User);
    type(3, u"9x");
    // Qt reports the leaving, then the arrival elsewhere.
    events().focusLeft(I::txtInput_3, I::txtInput_4, FocusCause::User);
    events().focusArrived(I::txtInput_4, FocusCause::User);
    // One box and one focus move, although the leaving and the arrival elsewhere are both
    // reported. Reacting to each of them would show the refusal twice.
    expectBoxes({kInvalidPosition});
    EXPECT_EQ(view.focusMoves, std::vector<I>{I::txtInput_3});
}

TEST_F(InputBuilderTest, EscMinimisesAndCopiesAsTheCheckBoxesSay) {
    type(0, u"Q");
    // The key does its work and is still reported as not taken. No check box is set before this,
    // so the minimise rests on the values the design starts with.
    EXPECT_FALSE(events().keyDown(I::txtInput_0, presenter::vbKeyEscape, NoModifier));
    EXPECT_EQ(view.minimized, 1);
    EXPECT_EQ(clipboard(), u"strInput = InputBox(\"Q\")");
    // The window manager's word on the same minimise copies nothing more.
    events().windowStateChanged(true);
    // Esc has already copied when the window's state change is reported, so a second entry here
    // would mean that one minimise copied twice.
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    view.values[I::chkESCMinimize] = 0;
    (void)events().keyDown(I::txtInput_0, presenter::vbKeyEscape, NoModifier);
    // Still 1 from the first Esc: with chkESCMinimize cleared, the key no longer minimises.
    EXPECT_EQ(view.minimized, 1);
}

TEST_F(InputBuilderTest, TheMenusReachTheProgramAroundTheWindow) {
    // The shell's answer decides: with false the question is asked but the opener hears nothing,
    // with true exitProgram follows.
    shell.exitAnswer = false;
    events().menuChosen(InputMenuId::mnuExitProgram);
    EXPECT_TRUE(opener.calls.empty());
    shell.exitAnswer = true;
    events().menuChosen(InputMenuId::mnuExitProgram);
    EXPECT_EQ(opener.calls, std::vector<std::string>{"exitProgram"});
    EXPECT_TRUE(events().keyDown(I::txtInput_0, 'A', ControlModifier));
    events().menuChosen(InputMenuId::mnuHelOverview);
    events().menuChosen(InputMenuId::mnuHelAuthorInfo);
    events().menuChosen(InputMenuId::mnuHelCopyrightNotice);
    // The whole list in order: one confirmExit for each of the two choices, the refused one
    // included, then Ctrl+A's about and the three help commands.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"confirmExit", "confirmExit", "about",
                                                     "helpContents", "helpTopic 11",
                                                     "helpTopic 9"}));
    // Leaving the program is handed to the opener; the presenter does not close the window on its
    // own.
    EXPECT_EQ(view.closed, 0);
}

TEST_F(InputBuilderTest, ReadCallSetsEveryFieldToAnInputBoxCallAndKeepsTheCopyStyle) {
    events().menuChosen(InputMenuId::mnuExtChrW);
    // The call has two empty places, title and vertical position, and these have to come out as
    // empty fields. The help file is one that SetUp added, so the copy below raises no question
    // about a missing file.
    fakes.clipboard.texts = {
        u"strName = InputBox(\"Your name?\", , \"Bob\", 100, , \"C:\\help\\app.hlp\", 7)"};
    events().menuChosen(InputMenuId::mnuExtReadCall);
    const std::map<I, std::u16string> expected = {
        {I::txtInput_0, u"Your name?"}, {I::txtInput_1, u""},  {I::txtInput_2, u"Bob"},
        {I::txtInput_3, u"100"},        {I::txtInput_4, u""},  {I::txtInput_5, kHelpFile},
        {I::txtInput_6, u"7"},          {I::txtInput_7, u"strName"}};
    for (const auto& [field, text] : expected) EXPECT_EQ(view.texts.at(field), text) << presenter::name(field);
    EXPECT_EQ(view.focusMoves, std::vector<I>{I::txtInput_0});
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    // Copying straight after reading has to give back the same line, which shows that the fields
    // and the setting agree.
    events().clicked(I::cmdPaste);
    EXPECT_EQ(clipboard(),
              u"strName = InputBox(\"Your name?\", , \"Bob\", 100, , \"C:\\help\\app.hlp\", 7)");
    // The call replaces what the box holds but not how code is written, so the ChrW option chosen
    // before the reading is still on.
    EXPECT_EQ(presenter.setting().ChrWOutside, codegen::kTrue);
}

TEST_F(InputBuilderTest, ReadCallHandsAMessageBoxCallToTheBuilderWindow) {
    fakes.clipboard.texts = {u"MsgBox \"Saved.\", vbInformation"};
    events().menuChosen(InputMenuId::mnuExtReadCall);
    ASSERT_EQ(opener.readings.size(), 1u);
    EXPECT_EQ(opener.readings[0].setting.MsgPrompt, u"Saved.");
    // Text that is neither kind of call raises one Read Call box, and the opener's count stays at
    // the one reading from before.
    fakes.clipboard.texts = {u"nothing to read"};
    events().menuChosen(InputMenuId::mnuExtReadCall);
    EXPECT_EQ(opener.readings.size(), 1u);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, u"Read Call");
}

// Every access key of the window, bar and controls, is its own.
TEST(InputFormDesign, AccessKeysAreUniqueInTheWindowAndInEachDropDown) {
    namespace design = presenter::design;
    // Bar items and controls share one set because Alt with a letter reaches both from anywhere in
    // the window. insert().second is false when the letter is already there, and that is what
    // fails the test.
    std::set<char> window;
    for (const design::MenuItem& m : design::kInputMenu) {
        if (m.place != design::MenuPlace::BarCommand && m.place != design::MenuPlace::BarMenu) continue;
        EXPECT_TRUE(window.insert(design::accessLetter(m.caption)).second) << m.name;
    }
    for (const design::Control& c : design::kInputControls) {
        const char letter = design::accessLetter(c.caption);
        // A result of 0 means the caption has no access letter, as many controls may. The menu
        // loops don't make this exception, so there a second item without a letter would fail as a
        // duplicate of 0.
        if (letter != 0) {
            EXPECT_TRUE(window.insert(letter).second) << c.name;
        }
    }
    std::set<char> dropDown;
    for (const design::MenuItem& m : design::kInputMenu) {
        // A new bar menu starts a new set, which relies on kInputMenu listing each bar menu ahead
        // of its own items. Two drop-downs may therefore use the same letter, and so may a
        // drop-down and the bar.
        if (m.place == design::MenuPlace::BarMenu) dropDown.clear();
        if (m.place != design::MenuPlace::InMenu && m.place != design::MenuPlace::CheckItem &&
            m.place != design::MenuPlace::SubMenu)
            continue;
        EXPECT_TRUE(dropDown.insert(design::accessLetter(m.caption)).second) << m.name;
    }
}

// The builder window's Read Call hands an InputBox call to the InputBox
// Builder; without one to show it, the call is not understood, as before.
TEST_F(PresenterTest, ReadCallOfAnInputBoxCallOpensTheInputBoxBuilder) {
    fakes.clipboard.texts = {u"x = InputBox(\"Name?\")"};
    presenter.events().menuChosen(presenter::MenuId::mnuExtReadCall);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].title, u"Read Call");
    // The same clipboard text is read again, now with an opener set, so the opener alone makes the
    // difference between the two results.
    FakeOpener opener;
    presenter.setWindowOpener(&opener);
    presenter.events().menuChosen(presenter::MenuId::mnuExtReadCall);
    ASSERT_EQ(opener.inputReadings.size(), 1u);
    EXPECT_EQ(opener.inputReadings[0].setting.InputPrompt, u"Name?");
    EXPECT_EQ(opener.inputReadings[0].setting.InputVariable, u"x");
    // Still the one box from the first try: a call that was handed over is not also reported as
    // not understood.
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
    // The builder window's own prompt stays empty, so the input box's text was not put there on
    // the way.
    EXPECT_EQ(view.texts.at(C::txtSetting_0), u"");
}

// The builder window opens the InputBox Builder from its Extras menu.
TEST_F(PresenterTest, ExtrasOpensTheInputBoxBuilderThroughTheFrontEnd) {
    FakeOpener opener;
    presenter.events().menuChosen(presenter::MenuId::mnuExtInputBoxBuilder);  // none yet: nothing
    presenter.setWindowOpener(&opener);
    presenter.events().menuChosen(presenter::MenuId::mnuExtInputBoxBuilder);
    // Exactly one call, so the choice made before an opener was set was dropped and not kept for
    // later.
    EXPECT_EQ(opener.calls, std::vector<std::string>{"openInputBoxBuilder"});
    EXPECT_EQ(presenter::design::accessLetter(
                  presenter::design::menuItem(presenter::MenuId::mnuExtInputBoxBuilder).caption),
              'B');
}

}  // namespace
}  // namespace presentertest
