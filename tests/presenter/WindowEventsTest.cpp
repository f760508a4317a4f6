// What the views report, raw, and what the presenter makes of it: which
// focus change is a field's LostFocus or GotFocus, which key a typed
// character, what the key preview does. Each case is a sequence of events as
// one of the toolkits reports them (Qt tells a control it lost the focus and
// where it went; Win32 only that a control took it, and from where).

#include <functional>
#include <initializer_list>

#include "PresenterFixture.h"
#include "presenter/Keys.h"
#include "presenter/WindowEvents.h"

namespace presentertest {
namespace {

using presenter::ControlId;
using presenter::FocusCause;
using C = ControlId;

constexpr char16_t kHelpFile[] = u"C:\\help\\app.hlp";
const std::u16string kInvalid = u"Invalid Help Context";

class WindowEventsTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        fakes.files.addFile(kHelpFile, u"app.hlp");
        view.texts[C::txtSetting_0] = u"Hi";
        // A help file named and 12 accepted as its context; then 40000 typed.
        enter(2, kHelpFile);
        enter(3, u"12");
        view.texts[C::txtSetting_3] = u"40000";
    }
    presenter::WindowEvents& events() { return presenter.events(); }
};

using Step = std::function<void(presenter::WindowEvents&)>;
Step arrive(C control, FocusCause cause) {
    return [=](presenter::WindowEvents& e) { e.focusArrived(control, cause); };
}
Step leave(C control, std::optional<C> to, FocusCause cause) {
    return [=](presenter::WindowEvents& e) { e.focusLeft(control, to, cause); };
}
Step click(C control) {
    return [=](presenter::WindowEvents& e) { e.clicked(control); };
}
Step key(std::optional<C> in, int code, presenter::Modifiers modifiers = presenter::NoModifier) {
    return [=](presenter::WindowEvents& e) { (void)e.keyDown(in, code, modifiers); };
}

const std::u16string kCopied = u"msgbox \"Hi\", 0,\"\",\"C:\\help\\app.hlp\",12";

// The field with the refused context is the active control; then the user
// does one thing. Each action reports the refused context once, and a
// command goes on with the last accepted context.
TEST_F(WindowEventsTest, EveryWayOutOfTheHelpContextReportsARefusedContextOnce) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::u16string> boxes;
        std::u16string clipboard;  // empty: nothing copied
        bool focusStayed = false;  // in the field all along: no GotFocus when it comes back
    } cases[] = {
        {"Tab to the next control (Qt: left, then the stale arrival)",
         {leave(C::txtSetting_3, C::optModalState_0, FocusCause::User),
          arrive(C::optModalState_0, FocusCause::User)},
         {kInvalid},
         u""},
        {"Tab to the next control (Win32: the arrival alone)",
         {arrive(C::optModalState_0, FocusCause::User)},
         {kInvalid},
         u""},
        {"Shift+Tab to the browse button: a keyboard move, checked at once",
         {leave(C::txtSetting_3, C::cmdBrowse, FocusCause::User),
          arrive(C::cmdBrowse, FocusCause::User)},
         {kInvalid},
         u""},
        {"a mouse click on an option",
         {leave(C::txtSetting_3, C::optIcon_0, FocusCause::Click),
          arrive(C::optIcon_0, FocusCause::Click), click(C::optIcon_0)},
         {kInvalid},
         u""},
        {"Copy Code by the mouse (Qt)",
         {leave(C::txtSetting_3, C::cmdPaste, FocusCause::Click),
          arrive(C::cmdPaste, FocusCause::Click), click(C::cmdPaste)},
         {kInvalid},
         kCopied},
        {"Copy Code by the mouse or Alt+C (Win32)",
         {arrive(C::cmdPaste, FocusCause::Click), click(C::cmdPaste)},
         {kInvalid},
         kCopied},
        {"Alt+C: Copy Code's Click, which sends the focus back before it can leave",
         {key(C::txtSetting_3, 'C', presenter::AltModifier)},
         {kInvalid},
         kCopied,
         true},
        {"View Message Box by the mouse",
         {leave(C::txtSetting_3, C::cmdShow, FocusCause::Click),
          arrive(C::cmdShow, FocusCause::Click), click(C::cmdShow)},
         {kInvalid, u""},
         u""},
        {"Default Button by the mouse",
         {arrive(C::cmdDefaultButton_2, FocusCause::Click), click(C::cmdDefaultButton_2)},
         {kInvalid, u"Default Button"},
         u""},
        {"a press on Copy Code released elsewhere, then a key",
         {arrive(C::cmdPaste, FocusCause::Click), key(C::cmdPaste, 'X')},
         {kInvalid},
         u""},
        {"Esc, which copies on the way to the taskbar",
         {key(C::txtSetting_3, presenter::vbKeyEscape)},
         {kInvalid},
         kCopied,
         true},
        {"Extras, Copy as If ... Then from the menu bar (the menu takes the keyboard)",
         {leave(C::txtSetting_3, std::nullopt, FocusCause::Window),
          [](presenter::WindowEvents& e) { e.menuChosen(presenter::MenuId::mnuExtCopyIfThen); }},
         {kInvalid},
         kCopied,  // OK alone: the statement, no answer to handle
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.messageBox.calls.clear();
        fakes.clipboard.texts.clear();
        view.focusMoves.clear();
        view.values[C::chkAutoPaste] = 1;
        events().focusArrived(C::txtSetting_3, FocusCause::User);
        for (const Step& step : c.steps) step(events());
        EXPECT_EQ(titles(), c.boxes);
        EXPECT_EQ(clipboard(), c.clipboard.empty() ? u"(none)" : c.clipboard);
        // The field takes the focus back, with its text as typed.
        ASSERT_FALSE(view.focusMoves.empty());
        EXPECT_EQ(view.focusMoves.back(), C::txtSetting_3);
        EXPECT_EQ(view.texts[C::txtSetting_3], u"40000");
        EXPECT_EQ(setting.MsgHelpContext, 12);
        // Back where it was sent, its text is selected.
        view.selectedAll.clear();
        events().focusArrived(C::txtSetting_3, FocusCause::Window);
        EXPECT_EQ(view.selectedAll, c.focusStayed ? std::vector<C>{}
                                                  : std::vector<C>{C::txtSetting_3});
        EXPECT_EQ(events().activeControl(), C::txtSetting_3);
    }
}

TEST_F(WindowEventsTest, EachNewTryToLeaveIsANewActionAndReportsAgain) {
    events().focusArrived(C::txtSetting_3, FocusCause::User);
    for (int i = 1; i <= 3; ++i) {
        events().focusArrived(C::cmdBrowse, FocusCause::User);
        events().focusArrived(C::txtSetting_3, FocusCause::Window);
        EXPECT_EQ(titles().size(), static_cast<std::size_t>(i));
    }
    view.texts[C::txtSetting_3] = u"25";
    events().focusArrived(C::cmdBrowse, FocusCause::User);
    EXPECT_EQ(titles().size(), 3u);
    EXPECT_EQ(setting.MsgHelpContext, 25);
}

TEST_F(WindowEventsTest, WhichFocusChangeIsALostFocusOrAGotFocus) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char16_t* title;          // the title the setting has afterwards
        std::vector<C> selected;  // fields whose GotFocus ran
    } cases[] = {
        {"Tab on (Qt)",
         {leave(C::txtSetting_1, C::txtSetting_2, FocusCause::User),
          arrive(C::txtSetting_2, FocusCause::User)},
         u"typed",
         {C::txtSetting_2}},
        {"Tab on (Win32)", {arrive(C::txtSetting_2, FocusCause::User)}, u"typed", {C::txtSetting_2}},
        {"a label's access key (Win32 reports it with Alt held, as a click)",
         {arrive(C::txtSetting_0, FocusCause::Click)},
         u"typed",
         {C::txtSetting_0}},
        {"a mouse click on another field",
         {leave(C::txtSetting_1, C::txtSetting_0, FocusCause::Click),
          arrive(C::txtSetting_0, FocusCause::Click)},
         u"typed",
         {C::txtSetting_0}},
        {"a box opens and closes: the focus goes and comes back",
         {leave(C::txtSetting_1, std::nullopt, FocusCause::Window),
          arrive(C::txtSetting_1, FocusCause::Window)},
         u"",
         {}},
        {"the focus moved while a box was open: the field is left only now",
         {leave(C::txtSetting_1, std::nullopt, FocusCause::Window),
          arrive(C::txtSetting_2, FocusCause::Window)},
         u"typed",
         {C::txtSetting_2}},
        {"the field disabled under the focus (the toolkit moves it)",
         {arrive(C::txtSetting_2, FocusCause::Program)},
         u"typed",
         {C::txtSetting_2}},
        {"a press on a button that is not released there: the field is left at the next event",
         {arrive(C::cmdReset, FocusCause::Click),
          [](presenter::WindowEvents& e) { e.windowStateChanged(false); }},
         u"typed",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events().focusArrived(C::txtSetting_1, FocusCause::User);
        setting.MsgTitle.clear();
        view.selectedAll.clear();
        view.texts[C::txtSetting_1] = u"typed";
        for (const Step& step : c.steps) step(events());
        EXPECT_EQ(setting.MsgTitle, c.title);
        EXPECT_EQ(view.selectedAll, c.selected);
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(WindowEventsTest, AMoveThePresenterOrdersIsNoLostFocusOfTheFieldItLeaves) {
    // Read Call from Clipboard puts the focus in the message field; the
    // refused help context it leaves is not checked on the way.
    fakes.clipboard.texts.push_back(u"MsgBox \"Read\"");
    events().focusArrived(C::txtSetting_3, FocusCause::User);
    // Whether the view reports the move at once (Win32) or when the window is
    // active again (Qt, after a box), the field sent to runs its GotFocus once.
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce);
        view.selectedAll.clear();
        view.onFocus = [&](C to) {
            if (atOnce) events().focusArrived(to, FocusCause::Program);
        };
        events().menuChosen(presenter::MenuId::mnuExtReadCall);
        view.onFocus = nullptr;
        if (!atOnce) {
            // A stale report of the focus where it was on its way to.
            events().focusArrived(C::txtSetting_0, FocusCause::Window);
        }
        EXPECT_TRUE(fakes.messageBox.calls.empty());
        EXPECT_EQ(view.selectedAll, std::vector<C>{C::txtSetting_0});
        events().focusArrived(C::txtSetting_0, FocusCause::Window);
        EXPECT_EQ(view.selectedAll, std::vector<C>{C::txtSetting_0});
        events().focusArrived(C::txtSetting_3, FocusCause::User);
        view.texts[C::txtSetting_3] = u"40000";
    }
}

TEST_F(WindowEventsTest, TypedCharactersAndTheDigitFilter) {
    using presenter::AltModifier;
    using presenter::ControlModifier;
    using presenter::ShiftModifier;
    const struct {
        C field;
        char16_t typed;
        presenter::Modifiers modifiers;
        char16_t inserted;
        int beeps;
    } cases[] = {
        {C::txtSetting_3, u'7', 0, u'7', 0},
        {C::txtSetting_3, u'a', 0, 0, 1},
        {C::txtSetting_3, u'-', ShiftModifier, 0, 1},
        {C::txtSetting_3, u'\b', 0, u'\b', 0},     // Backspace edits
        {C::txtSetting_3, u'\x1b', 0, u'\x1b', 0},  // Esc is the window's, no typed character
        {C::txtSetting_3, u'\x16', ControlModifier, u'\x16', 0},  // Ctrl+V pastes
        {C::txtSetting_3, u'v', ControlModifier, u'v', 0},        // a Ctrl shortcut of the field
        {C::txtSetting_3, u'z', AltModifier, 0, 0},               // no access key: types nothing
        {C::txtSetting_3, u'1', AltModifier, 0, 0},
        {C::txtSetting_3, u'q', ControlModifier | AltModifier, 0, 1},  // AltGr: typed, refused
        {C::txtSetting_3, u'2', ControlModifier | AltModifier, u'2', 0},
        {C::txtSetting_1, u'a', 0, u'a', 0},
        {C::txtSetting_1, u'z', AltModifier, 0, 0},
        {C::txtSetting_0, u'@', ControlModifier | AltModifier, u'@', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typed) + " with " + std::to_string(c.modifiers));
        fakes.desktop.beeps = 0;
        EXPECT_EQ(events().typed(c.field, c.typed, c.modifiers), c.inserted);
        EXPECT_EQ(fakes.desktop.beeps, c.beeps);
    }
}

TEST_F(WindowEventsTest, TheKeyPreviewSeesEveryKeyFirst) {
    // F1 asks for the focused control's topic and goes no further.
    EXPECT_TRUE(events().keyDown(C::txtSetting_2, presenter::vbKeyF1, 0));
    EXPECT_TRUE(events().keyDown(C::txtSetting_0, presenter::vbKeyF1, 0));  // a control without one
    EXPECT_TRUE(events().keyDown(std::nullopt, presenter::vbKeyF1, 0));
    EXPECT_FALSE(events().keyDown(C::cmdShow, presenter::vbKeyF1, presenter::ShiftModifier));
    EXPECT_EQ(shell.calls, std::vector<std::string>{"helpTopic 7"});
    // Esc minimises and, with auto-copy, copies; the control gets it still.
    view.texts[C::txtSetting_3] = u"12";
    EXPECT_FALSE(events().keyDown(C::txtSetting_0, presenter::vbKeyEscape, 0));
    EXPECT_EQ(view.minimized, 1);
    EXPECT_EQ(clipboard(), kCopied);
    // Any other key passes.
    EXPECT_FALSE(events().keyDown(C::txtSetting_0, 'B', presenter::ControlModifier));
    EXPECT_EQ(view.minimized, 1);
}

TEST_F(WindowEventsTest, AClickRunsItsControlsHandler) {
    events().clicked(C::optButton_4);
    EXPECT_EQ(setting.MsgButtons, u"vbYesNo");
    events().clicked(C::optIcon_3);
    EXPECT_EQ(setting.MsgIcon, u"vbExclamation");
    events().clicked(C::optModalState_1);
    EXPECT_EQ(setting.MsgModal, u"vbSystemModal");
    view.select(C::optPasteSettings_1);
    events().clicked(C::optPasteSettings_1);
    EXPECT_EQ(setting.CopyNumber, codegen::kFalse);
    view.values[C::chkOmitDefault] = 1;
    events().clicked(C::chkOmitDefault);
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);
    // Controls without a Click do nothing.
    events().clicked(C::chkAfterPaste);
    events().clicked(C::Label2_0);
    view.texts[C::txtSetting_3] = u"12";
    events().clicked(C::cmdPaste);
    EXPECT_EQ(clipboard(), u"msgbox(\"Hi\", vbYesNo+vbExclamation+vbSystemModal,\"\", "
                           u"\"C:\\help\\app.hlp\",12)");
    events().clicked(C::cmdReset);
    EXPECT_EQ(view.texts[C::txtSetting_0], u"");
}

// The help context's access key while no help file is named: the keyboard
// goes on to the next control that takes it (Modal State's option), and a
// screen reader is told why the field was passed over. Once the field is
// enabled, its key reaches it, and nothing more is said.
TEST_F(WindowEventsTest, ADisabledFieldsAccessKeySaysWhyTheKeyboardWentOn) {
    enter(2, u"");  // no help file: the help context disabled
    ASSERT_FALSE(view.enabled[C::txtSetting_3]);
    events().focusArrived(C::txtSetting_0, FocusCause::User);
    events().accessKey(C::Label2_2);
    EXPECT_EQ(view.focus, C::optModalState_0);
    EXPECT_EQ(view.announcements,
              std::vector<std::u16string>{u"Help Context is unavailable until a help file is named."});
    view.announcements.clear();
    view.enabled[C::txtSetting_3] = true;
    events().accessKey(C::Label2_2);
    EXPECT_EQ(view.focus, C::txtSetting_3);
    EXPECT_TRUE(view.announcements.empty());
}

}  // namespace
}  // namespace presentertest
