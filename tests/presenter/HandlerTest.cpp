// The fields and options keeping the setting in step, the browse button,
// Reset All To Default and Esc, on the presenter alone.

#include "OptionNames.h"
#include "PresenterFixture.h"
#include "presenter/Keys.h"

namespace presentertest {
namespace {

// Clicking one option replaces the name a sibling of its group wrote into the same member, so each
// name is compared straight after its own click and not at the end of the loop.
TEST_F(PresenterTest, EachOptionWritesItsConstantName) {
    for (const options::Option& c : options::kOptionNames) {
        clickOption(c.option);
        EXPECT_EQ(setting.*c.member, c.name) << c.option;
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// Going from Yes, No, Cancel to a lone OK leaves no third button to be the default, yet the name
// stays stored, so a later return to three buttons still finds it.
TEST_F(PresenterTest, ChoosingAButtonSetKeepsTheDefaultButton) {
    setting.MsgDefaultButton = u"vbDefaultButton3";
    clickOption(C::optButton_3);
    clickOption(C::optButton_0);
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton3");
}

TEST_F(PresenterTest, CopyStyleEnablesOmitDefaultWhichKeepsItsValue) {
    EXPECT_EQ(setting.CopyNumber, codegen::kTrue);
    EXPECT_FALSE(view.enabled[C::chkOmitDefault]);
    clickOption(C::optPasteSettings_1);
    EXPECT_EQ(setting.CopyNumber, codegen::kFalse);
    EXPECT_TRUE(view.enabled[C::chkOmitDefault]);
    // Ticking the box changes the window alone; the click handler called next is what carries the
    // tick into the setting.
    check(C::chkOmitDefault, 1);
    presenter.chkOmitDefaultClick();
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);

    clickOption(C::optPasteSettings_0);
    EXPECT_EQ(setting.CopyNumber, codegen::kTrue);
    EXPECT_FALSE(view.enabled[C::chkOmitDefault]);
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);
    // The box is disabled at this point, under the number style. The handler stores the new value
    // all the same, since it takes the box's value and pays no regard to whether the box is
    // enabled.
    check(C::chkOmitDefault, 0);
    presenter.chkOmitDefaultClick();
    EXPECT_EQ(setting.OmitDefault, codegen::kFalse);
}

TEST_F(PresenterTest, FieldsWriteTheSettingWhenLeftAndTheHelpFileEnablesTheContext) {
    // Writes the window's text without the field being left, so the setting must still be empty on
    // the next line. The lost-focus handler is what reads the text across, line break and quotes
    // unchanged.
    view.texts[C::txtSetting_0] = u"Line one\r\nLine \"two\"";
    EXPECT_TRUE(setting.MsgPrompt.empty());  // not before the field is left
    presenter.txtSettingLostFocus(0);
    EXPECT_EQ(setting.MsgPrompt, u"Line one\r\nLine \"two\"");
    enter(1, u"  Confirm ");  // as typed, blanks kept
    EXPECT_EQ(setting.MsgTitle, u"  Confirm ");

    EXPECT_FALSE(view.enabled[C::txtSetting_3]);
    enter(2, u"Docs/App.hlp");
    EXPECT_EQ(setting.MsgHelpFile, u"Docs/App.hlp");
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    // The context field follows the help file both ways: a name enables it, an empty name disables
    // it again, and neither moves the focus.
    enter(2, u"");
    EXPECT_TRUE(setting.MsgHelpFile.empty());
    EXPECT_FALSE(view.enabled[C::txtSetting_3]);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(view.focusMoves.empty());
}

TEST_F(PresenterTest, EnteringAFieldSelectsItsWholeText) {
    // The view records the selections in call order, so comparing the whole list also proves that
    // index 0 to 3 reaches the control of the same number.
    for (int i = 0; i < 4; ++i) presenter.txtSettingGotFocus(i);
    EXPECT_EQ(view.selectedAll, (std::vector<C>{C::txtSetting_0, C::txtSetting_1,
                                                          C::txtSetting_2, C::txtSetting_3}));
}

TEST_F(PresenterTest, TheHelpContextTakesZeroTo32767AndKeepsItsTextAsTyped) {
    const struct {
        const char16_t* typed;
        // The number is read from the leading digits: 12abc gives 12, 007 gives 7 and an empty
        // field counts as 0. 32767 is the highest value taken.
        std::int32_t context;
    } accepted[] = {{u"32767", 32767}, {u"0", 0}, {u"007", 7}, {u"", 0}, {u"12abc", 12}};
    for (const auto& c : accepted) {
        // Put back to 5, which no row expects, so a row whose text was never stored fails instead
        // of passing on the value left by the row before.
        setting.MsgHelpContext = 5;
        enter(3, c.typed);
        EXPECT_EQ(setting.MsgHelpContext, c.context);
        EXPECT_EQ(view.texts[C::txtSetting_3], c.typed);
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(view.focusMoves.empty());
}

TEST_F(PresenterTest, ARefusedHelpContextIsReportedAndTakesTheFocusBack) {
    setting.MsgHelpContext = 5;
    // One above the top, one below zero, and an exponent. 1e9 is refused as too large, not cut to
    // 1 the way 12abc is cut to 12, so the exponent counts as part of the number.
    for (const char16_t* typed : {u"32768", u"-1", u"1e9"}) {
        // The fakes add up their records over the whole test. Without clearing them the second
        // round would find two boxes and two focus moves.
        fakes.messageBox.calls.clear();
        view.focusMoves.clear();
        enter(3, typed);
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        expectBox(0, prompts::kInvalidHelpContext);
        // The old value survives the refusal and the typed text stays in the field, where the
        // returning focus lets the user correct it.
        EXPECT_EQ(setting.MsgHelpContext, 5);
        EXPECT_EQ(view.texts[C::txtSetting_3], typed);
        EXPECT_EQ(view.focusMoves, std::vector<C>{C::txtSetting_3});
    }
}

TEST_F(PresenterTest, OnlyTheHelpContextFiltersTypedCharacters) {
    // A key handed back unchanged is let through, and 0 swallows it. 8 and 13 are the Backspace
    // and Enter characters, which must pass although they are no digits.
    for (const int key : {int{'0'}, int{'9'}, 8, 13})
        EXPECT_EQ(presenter.txtSettingKeyPress(3, key), key);
    EXPECT_EQ(fakes.desktop.beeps, 0);
    // 0x0660 is the Arabic-Indic digit zero. Unicode calls it a digit, but only 0 to 9 are let in,
    // so a check by character class would be wrong here. Each refusal beeps once, five in all.
    for (const int key : {int{'a'}, int{'-'}, int{'.'}, int{' '}, 0x0660})
        EXPECT_EQ(presenter.txtSettingKeyPress(3, key), 0);
    EXPECT_EQ(fakes.desktop.beeps, 5);
    // Fields 0 to 2 are free text: letters and accented characters pass, and the beep count stays
    // at 5.
    for (int field = 0; field < 3; ++field)
        for (const int key : {int{'a'}, int{'-'}, int{'1'}, 0x00e9})
            EXPECT_EQ(presenter.txtSettingKeyPress(field, key), key);
    EXPECT_EQ(fakes.desktop.beeps, 5);
}

TEST_F(PresenterTest, BrowseOpensAtTheFileNamedAndKeepsTheChosenPathAsItIs) {
    enter(2, u"old.hlp");
    fakes.fileDialog.answers.push_back(u"/home/Ann/Help/App.HLP");
    presenter.cmdBrowseClick();

    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    const platform::FileOpenRequest& r = fakes.fileDialog.requests[0];
    EXPECT_EQ(r.title, u"Select Help File");
    // The filter is a list of description and pattern pairs. Counted from 1, as Windows' file
    // dialog does, index 2 preselects *.hlp.
    EXPECT_EQ(r.filter, u"All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|");
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.flags, 6148);
    EXPECT_EQ(r.initialFileName, u"old.hlp");
    EXPECT_EQ(r.defaultExtension, u"hlp");
    // The dialog is given the window's own handle as its parent.
    EXPECT_EQ(fakes.fileDialog.parents, std::vector<platform::WindowHandle>{view.handle()});

    // Names differ by letter case on this system: the path keeps its case.
    EXPECT_EQ(view.texts[C::txtSetting_2], u"/home/Ann/Help/App.HLP");
    EXPECT_EQ(setting.MsgHelpFile, u"/home/Ann/Help/App.HLP");
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(view.texts[C::txtSetting_3], u"0");
}

TEST_F(PresenterTest, CancellingBrowseChangesNothingConfirmingEnablesTheContext) {
    presenter.cmdBrowseClick();  // the fake dialog cancels
    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.requests[0].initialFileName, u"");
    EXPECT_EQ(view.texts[C::txtSetting_2], u"");
    EXPECT_TRUE(setting.MsgHelpFile.empty());
    EXPECT_FALSE(view.enabled[C::txtSetting_3]);

    // Set in the setting alone, so that the confirmed dialog below can be seen to enable the
    // context field without resetting the number to 0.
    setting.MsgHelpContext = 5;
    fakes.fileDialog.answers.push_back(u"/doc/App.hlp");
    presenter.cmdBrowseClick();
    EXPECT_EQ(setting.MsgHelpFile, u"/doc/App.hlp");
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(setting.MsgHelpContext, 5);
}

TEST_F(PresenterTest, ResetPutsOptionsAndFieldsBackAndKeepsCopyStyleAndBehaviour) {
    clickOption(C::optIcon_2);
    clickOption(C::optButton_4);
    clickOption(C::optModalState_1);
    clickOption(C::optPasteSettings_1);
    check(C::chkOmitDefault, 1);
    presenter.chkOmitDefaultClick();
    check(C::chkESCMinimize, 0);
    enter(0, u"Message");
    enter(1, u"Title");
    enter(2, u"app.hlp");
    enter(3, u"42");
    // Set directly in the setting, so the comparison of the whole setting below has to find it
    // back at its default too.
    setting.MsgDefaultButton = u"vbDefaultButton2";

    presenter.cmdResetClick();

    EXPECT_EQ(
        view.selected,
        (std::map<std::string, int>{
            {"optIcon", 0}, {"optButton", 0}, {"optModalState", 0}, {"optPasteSettings", 1}}));
    // Compares the whole map, so a text written to some further control would fail as well.
    EXPECT_EQ(view.texts, (std::map<C, std::u16string>{{C::txtSetting_0, u""},
                                                                 {C::txtSetting_1, u""},
                                                                 {C::txtSetting_2, u""},
                                                                 {C::txtSetting_3, u"0"}}));
    EXPECT_FALSE(view.enabled[C::txtSetting_3]);
    // Starts from the defaults InitMsgboxSetting gives and changes just the two members a reset
    // leaves alone. A member added to the setting later must therefore be reset too, or be listed
    // here.
    codegen::MsgboxSetting expected;
    codegen::InitMsgboxSetting(expected);
    expected.CopyNumber = codegen::kFalse;
    expected.OmitDefault = codegen::kTrue;
    EXPECT_EQ(setting, expected);
    EXPECT_EQ(view.values[C::chkESCMinimize], 0);
    EXPECT_TRUE(view.enabled[C::chkOmitDefault]);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(PresenterTest, EscMinimisesOnlyWhenAskedAndMinimisingCopiesOnlyWhenAsked) {
    const struct {
        int escMinimize;
        int autoPaste;
    } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    // The case with both boxes ticked has to come first. It is the one where Esc itself copies,
    // and it expects an empty title, while each round leaves Title in the field for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escMinimize * 10 + c.autoPaste);
        view.minimized = 0;
        fakes.clipboard.texts.clear();
        check(C::chkESCMinimize, c.escMinimize);
        check(C::chkAutoPaste, c.autoPaste);
        // A letter must not minimise. If it did, the count below would be 2 instead of 1 for the
        // ticked box, and 1 instead of 0 for the other.
        presenter.FormKeyDown('A', 0);
        presenter.FormKeyDown(presenter::vbKeyEscape, 1);  // the shift keys do not count
        EXPECT_EQ(view.minimized, c.escMinimize);
        // Esc copies at once, without waiting for the window to report the minimise.
        std::vector<std::u16string> copied(c.escMinimize && c.autoPaste ? 1 : 0,
                                           u"msgbox \"\", 0,\"\"");
        EXPECT_EQ(fakes.clipboard.texts, copied);
        // The window reports each minimising and each other change of size or state.
        presenter.FormResize(false);
        EXPECT_EQ(fakes.clipboard.texts, copied);
        // The copy must read the field as it stands, though its lost-focus handler has not run.
        view.texts[C::txtSetting_1] = u"Title";  // typed, not yet left
        presenter.FormResize(true);
        presenter.FormResize(true);
        // Called directly, FormResize copies for each minimise reported to it, so two calls add
        // two texts: three in all with both boxes ticked, two with auto paste alone. Reports that
        // belong together are joined when they come through the window's events, as the next test
        // sends them.
        copied.insert(copied.end(), c.autoPaste ? 2 : 0, u"msgbox \"\", 0,\"Title\"");
        EXPECT_EQ(fakes.clipboard.texts, copied);
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// Whether the window reports the minimise Esc asks for or never does (the
// window manager refused it), and in whatever order its reports come, each
// Esc copies exactly once, and a minimise the window manager starts copies
// as ever, once. The reports go through the window's events, as every view
// sends them.
TEST_F(PresenterTest, EachEscCopiesOnceHoweverTheWindowReportsItsMinimise) {
    enum class Report { WhileMinimising, Never, AfterResettingAStaleState, ShownAndMinimisedAgain, Late };
    const struct {
        const char* what;
        Report report;
    } cases[] = {
        {"reported while minimising (Qt, Win32)", Report::WhileMinimising},
        {"refused and never reported (sway, Wayland)", Report::Never},
        {"a stale minimised state reset first", Report::AfterResettingAStaleState},
        {"minimised, shown and minimised again (openbox)", Report::ShownAndMinimisedAgain},
        {"reported after Esc's copy (openbox)", Report::Late},
    };
    presenter::WindowEvents& events = presenter.events();
    const auto report = [&](bool minimized) { events.windowStateChanged(minimized); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The check boxes keep their starting values here, and the test relies on both Esc
        // minimising and copying on minimise being on.
        fakes.clipboard.texts.clear();
        // Runs inside the presenter's request to minimise, so these reports arrive before Esc's
        // own handling has ended. Late sends its reports after keyDown has returned, and Never
        // sends none.
        view.onMinimize = [&] {
            if (c.report == Report::AfterResettingAStaleState) report(false);
            if (c.report == Report::WhileMinimising || c.report == Report::AfterResettingAStaleState ||
                c.report == Report::ShownAndMinimisedAgain)
                report(true);
            if (c.report == Report::ShownAndMinimisedAgain) {
                report(false);
                report(true);
            }
        };
        const auto esc = [&](const std::u16string& message) {
            view.texts[C::txtSetting_0] = message;  // typed, not yet left
            (void)events.keyDown(presenter::ControlId::txtSetting_0, presenter::vbKeyEscape, 0);
            if (c.report == Report::Late) {
                report(true);
                report(false);
                report(true);
            }
        };
        // The user brings the window back, and it is active again.
        const auto restored = [&] {
            // A window that never went away has no return to report. In that case the focus
            // arrival is the one event between the two Escs, and the second must still copy.
            if (c.report != Report::Never) report(false);
            events.focusArrived(presenter::ControlId::txtSetting_0, presenter::FocusCause::Window);
        };
        // Each step uses a message of its own, so a doubled or missing copy shows which step
        // caused it.
        esc(u"One");
        restored();
        esc(u"Two");  // again, whether the window came back or never went
        restored();
        // The caption-bar button: the window manager minimises and reports it.
        view.texts[C::txtSetting_0] = u"Three";
        report(true);
        report(false);
        report(true);  // as openbox may say it
        EXPECT_EQ(fakes.clipboard.texts,
                  (std::vector<std::u16string>{u"msgbox \"One\", 0,\"\"", u"msgbox \"Two\", 0,\"\"",
                                               u"msgbox \"Three\", 0,\"\""}));
        // The next row goes on with the same presenter, so the window must be back before its
        // first Esc.
        restored();
    }
}

// Esc's copy is Copy Code's: its confirmation, once, when that is asked for,
// whatever the window manager reports while the box is open.
TEST_F(PresenterTest, EscWithAfterCopyConfirmationConfirmsOnce) {
    check(C::chkAfterPaste, 1);
    presenter::WindowEvents& events = presenter.events();
    view.onMinimize = [&] { events.windowStateChanged(true); };
    // These reports come while Esc's copy is still waiting for its box to be closed, and they look
    // like a fresh minimise. A copy made from here would open another box and enter this hook
    // again.
    fakes.messageBox.onShow = [&](const fakes::MessageBoxCall&) {
        events.windowStateChanged(false);
        events.windowStateChanged(true);
    };
    enter(0, u"Hi");
    (void)events.keyDown(presenter::ControlId::txtSetting_0, presenter::vbKeyEscape, 0);
    // One more report, after the box has closed, must not copy either.
    events.windowStateChanged(true);
    EXPECT_EQ(fakes.clipboard.texts, std::vector<std::u16string>{u"msgbox \"Hi\", 0,\"\""});
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kAfterCopy);
}

}  // namespace
}  // namespace presentertest
