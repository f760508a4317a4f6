// View Message Box, Copy Code and Default Button, the menu and F1, on the
// presenter alone: the exact boxes and the exact text left on the clipboard.

#include <ostream>

#include "PresenterFixture.h"

namespace presentertest {
namespace {

// The texts are set on the view directly, without enter(), so the presenter has to read the fields
// itself when the command runs. The last two checks show that this reading also stores them in the
// setting.
TEST_F(PresenterTest, ViewShowsTheBoxBeingBuiltFromFieldsNotYetLeft) {
    view.texts[C::txtSetting_0] = u"Save changes?";
    view.texts[C::txtSetting_1] = u"Confirm";
    clickOption(C::optButton_4);
    clickOption(C::optIcon_2);
    presenter.cmdShowClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& box = fakes.messageBox.calls[0];
    EXPECT_EQ(box.prompt, u"Save changes?");
    // vbYesNo is 4 and vbQuestion is 32, so 4 + 32 = 36. The default button and the modal state
    // are left alone and add 0.
    EXPECT_EQ(box.style, 36);
    EXPECT_EQ(box.title, u"Confirm");
    EXPECT_EQ(box.helpFile, u"");
    EXPECT_EQ(box.helpContext, 0);
    EXPECT_TRUE(fakes.files.listed.empty());  // no help file, no file check
    EXPECT_TRUE(fakes.clipboard.texts.empty());
    EXPECT_EQ(setting.MsgPrompt, u"Save changes?");
    EXPECT_EQ(setting.MsgTitle, u"Confirm");
}

TEST_F(PresenterTest, CopyPutsTheExactDeclarationOnTheClipboardAndConfirmsOnlyWhenAsked) {
    view.texts[C::txtSetting_0] = u"Disk \"C\" full\r\nRetry?";
    view.texts[C::txtSetting_1] = u"Error";
    clickOption(C::optButton_1);
    clickOption(C::optIcon_4);
    clickOption(C::optModalState_1);
    setting.MsgDefaultButton = u"vbDefaultButton2";
    presenter.cmdPasteClick();
    // 4369 is 1 (vbOKCancel) + 16 (vbCritical) + 256 (vbDefaultButton2) + 4096 (vbSystemModal). A
    // quote in the prompt is doubled, as Basic needs inside a string, and CR LF becomes one
    // chr(13) that joins two literals. The box has two buttons, so the call has parentheses and
    // can give back an answer; the OK-only copies below are written as a statement without them.
    EXPECT_EQ(clipboard(),
              u"msgbox(\"Disk \"\"C\"\" full\" & chr(13) & \"Retry?\", 4369,\"Error\")");
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    clickOption(C::optPasteSettings_1);
    check(C::chkAfterPaste, 1);
    presenter.cmdPasteClick();
    EXPECT_EQ(clipboard(),
              u"msgbox(\"Disk \"\"C\"\" full\" & chr(13) & \"Retry?\", vbOKCancel + "
              u"vbCritical + vbDefaultButton2 + vbSystemModal, \"Error\")");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kAfterCopy);
    EXPECT_EQ(fakes.clipboard.texts.size(), 2u);
}

// The help file and its context go into the call together or not at all. An empty file name drops
// both, even though the context 7 was entered earlier. The title has no such rule: when empty it
// is still written, as "".
TEST_F(PresenterTest, AnEmptyHelpFileFieldDisablesTheContextAndLeavesTheHelpPartsOut) {
    enter(2, u"app.hlp");
    enter(3, u"7");
    view.texts[C::txtSetting_2] = u"";  // emptied, not yet left
    view.texts[C::txtSetting_0] = u"Hello";
    presenter.cmdPasteClick();
    EXPECT_FALSE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(clipboard(), u"msgbox \"Hello\", 0,\"\"");
    EXPECT_EQ(setting.MsgHelpContext, 7);  // kept while there is no help file
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// An empty context field counts as 0, not as a refused value: the 0 goes into the call, the
// setting and back into the field. The single box counted after the second command proves that the
// copy showed none.
TEST_F(PresenterTest, APresentHelpFileEnablesTheContextAndAnEmptyContextGivesZero) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    view.texts[C::txtSetting_0] = u"Note";
    view.texts[C::txtSetting_2] = u"/doc/app.hlp";  // not yet left
    view.texts[C::txtSetting_3] = u"";
    presenter.cmdPasteClick();
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(clipboard(), u"msgbox \"Note\", 0,\"\",\"/doc/app.hlp\",0");
    EXPECT_EQ(view.texts[C::txtSetting_3], u"0");
    EXPECT_EQ(setting.MsgHelpContext, 0);
    EXPECT_EQ(fakes.files.listed, std::vector<std::u16string>{u"/doc/app.hlp"});

    view.texts[C::txtSetting_3] = u"12";
    presenter.cmdShowClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].helpFile, u"/doc/app.hlp");
    EXPECT_EQ(fakes.messageBox.calls[0].helpContext, 12);
    EXPECT_TRUE(view.focusMoves.empty());
}

// A named help file that is not there: both answers, for both commands.
struct MissingCase {
    bool view;  // else copy
    int answer;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of MissingCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << (c.view ? "view" : "copy") << ", answered " << c.answer;
}

class MissingHelpFileTest : public PresenterTest,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingHelpFileTest, YesStopsAtTheHelpFileFieldNoGoesOnWithTheName) {
    const MissingCase c = GetParam();
    view.texts[C::txtSetting_0] = u"Hello";
    enter(2, u"/doc/gone.hlp");
    // One answer is enough: the question about the file comes first and takes it, and what the
    // preview box returns is not checked.
    fakes.messageBox.answers = {c.answer};
    if (c.view)
        presenter.cmdShowClick();
    else
        presenter.cmdPasteClick();

    expectBox(0, prompts::kHelpFileMissing);
    if (c.answer == platform::vbYes) {
        EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_TRUE(fakes.clipboard.texts.empty());
        EXPECT_EQ(view.focusMoves, std::vector<C>{C::txtSetting_2});
        return;
    }
    EXPECT_TRUE(view.focusMoves.empty());
    // After No the missing name is used as it stands. Viewing needs a second box, the preview
    // itself; copying adds no box, because the confirmation is off. The context is 0, as none was
    // entered.
    if (c.view) {
        ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
        EXPECT_EQ(fakes.messageBox.calls[1].helpFile, u"/doc/gone.hlp");
        EXPECT_EQ(fakes.messageBox.calls[1].prompt, u"Hello");
    } else {
        EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(clipboard(), u"msgbox \"Hello\", 0,\"\",\"/doc/gone.hlp\",0");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingHelpFileTest,
                         ::testing::Values(MissingCase{true, platform::vbYes},
                                           MissingCase{true, platform::vbNo},
                                           MissingCase{false, platform::vbYes},
                                           MissingCase{false, platform::vbNo}));

// 40000 is above the limit of 32767, so the setting keeps 21 and the command works with that. The
// field is not put back: it still holds 40000, and so the next command reports it again.
TEST_F(PresenterTest, ARefusedContextIsReportedOnceAndTheCommandGoesOnWithThePreviousValue) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    view.texts[C::txtSetting_0] = u"Hello";
    enter(2, u"/doc/app.hlp");
    enter(3, u"21");
    view.texts[C::txtSetting_3] = u"40000";  // typed, not yet left
    presenter.cmdPasteClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kInvalidHelpContext);
    EXPECT_EQ(clipboard(), u"msgbox \"Hello\", 0,\"\",\"/doc/app.hlp\",21");
    EXPECT_EQ(view.focusMoves, std::vector<C>{C::txtSetting_3});
    EXPECT_EQ(view.texts[C::txtSetting_3], u"40000");

    presenter.cmdShowClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 3u);
    expectBox(1, prompts::kInvalidHelpContext);
    EXPECT_EQ(fakes.messageBox.calls[2].helpContext, 21);
}

// The context is checked before the file, so the answers are scripted in that order: OK for the
// report, Yes for the question. Both checks move the focus, and the later move, to the help file,
// is the one that stays.
TEST_F(PresenterTest, YesToAMissingFileAfterARefusedContextMovesTheFocusToTheHelpFile) {
    enter(2, u"/doc/gone.hlp");
    enter(3, u"21");
    view.texts[C::txtSetting_3] = u"40000";
    fakes.messageBox.answers = {platform::vbOK, platform::vbYes};
    presenter.cmdPasteClick();
    expectBox(0, prompts::kInvalidHelpContext);
    expectBox(1, prompts::kHelpFileMissing);
    EXPECT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_EQ(view.focusMoves, (std::vector<C>{C::txtSetting_3, C::txtSetting_2}));
    EXPECT_EQ(setting.MsgHelpContext, 21);
    EXPECT_TRUE(fakes.clipboard.texts.empty());
}

// Default Button: every answer of every button set.
struct DefaultButtonCase {
    C option;  // the button set
    int answer;
    const char16_t* chosen;
};

// The loop narrows each char16_t because a std::ostream does not print UTF-16 text as characters.
// The constant names in the table below are plain ASCII, so the cast loses nothing.
void PrintTo(const DefaultButtonCase& c, std::ostream* os) {
    *os << presenter::name(c.option) << " answered " << c.answer << " -> ";
    for (const char16_t* p = c.chosen; *p; ++p) *os << static_cast<char>(*p);
}

class DefaultButtonTest : public PresenterTest,
                          public ::testing::WithParamInterface<DefaultButtonCase> {};

// The trial box is built from the current setting, but without the icon. With optButton_3 the
// style is 3 + 512 + 4096 = 4611, where 512 is vbDefaultButton3 and 4096 is vbSystemModal; with
// the critical icon it would be 16 more.
TEST_P(DefaultButtonTest, TheAnswerOnTheTrialBoxBecomesTheDefault) {
    const DefaultButtonCase c = GetParam();
    clickOption(c.option);
    clickOption(C::optIcon_4);        // critical: not on the trial box
    clickOption(C::optModalState_1);  // system modal: kept
    setting.MsgDefaultButton = u"vbDefaultButton3";
    const int set = presenter::controlIndex(c.option);
    fakes.messageBox.answers = {c.answer};
    presenter.cmdDefaultButtonClick(2);

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& trial = fakes.messageBox.calls[0];
    EXPECT_EQ(trial.prompt, prompts::kDefaultButtonPrompt);
    EXPECT_EQ(trial.style, set + 512 + 4096);
    EXPECT_EQ(trial.title, prompts::kDefaultButtonTitle);
    EXPECT_EQ(setting.MsgDefaultButton, c.chosen);
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
    EXPECT_TRUE(fakes.clipboard.texts.empty());
}

// What counts is the button's place in its set, not the answer code. Retry is the second button
// after Abort but the first before Cancel; Cancel is second in sets 1 and 5 and third in set 3.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, DefaultButtonTest,
    ::testing::Values(DefaultButtonCase{C::optButton_0, platform::vbOK, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_1, platform::vbOK, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_1, platform::vbCancel, u"vbDefaultButton2"},
                      DefaultButtonCase{C::optButton_2, platform::vbAbort, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_2, platform::vbRetry, u"vbDefaultButton2"},
                      DefaultButtonCase{C::optButton_2, platform::vbIgnore, u"vbDefaultButton3"},
                      DefaultButtonCase{C::optButton_3, platform::vbYes, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_3, platform::vbNo, u"vbDefaultButton2"},
                      DefaultButtonCase{C::optButton_3, platform::vbCancel, u"vbDefaultButton3"},
                      DefaultButtonCase{C::optButton_4, platform::vbYes, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_4, platform::vbNo, u"vbDefaultButton2"},
                      DefaultButtonCase{C::optButton_5, platform::vbRetry, u"vbDefaultButton1"},
                      DefaultButtonCase{C::optButton_5, platform::vbCancel, u"vbDefaultButton2"}));

// Message box answers run from 1 to 7, so these values lie outside the range on both sides. The
// setting must keep its default button. The fake desktop records the end code instead of ending
// the process, which is why the loop can go on.
TEST_F(PresenterTest, AnUnexpectedAnswerOnTheTrialBoxEndsTheProgram) {
    for (const int answer : {0, 8, -1}) {
        SCOPED_TRACE(answer);
        fakes.messageBox.calls.clear();
        fakes.desktop.endCodes.clear();
        setting.MsgDefaultButton = u"vbDefaultButton2";
        fakes.messageBox.answers = {answer};
        presenter.cmdDefaultButtonClick(2);
        ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
        expectBox(1, prompts::kUnexpectedTrialAnswer);
        EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{1});
        EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton2");
    }
}

// No control shows the default button, so the Default Button command tells a
// screen reader which button the box gives the focus now: as the trial box
// sets it, as the button set changes (a default past the set's last button is
// its first), and as Reset puts it back.
TEST_F(PresenterTest, TheDefaultButtonCommandSaysWhichButtonIsTheDefault) {
    const auto said = [this] { return view.descriptions[C::cmdDefaultButton_2]; };
    presenter.describeDefaultButton();
    EXPECT_EQ(said(), u"Now the default: OK");
    clickOption("optButton(3)");  // Yes, No, Cancel
    EXPECT_EQ(said(), u"Now the default: Yes");
    fakes.messageBox.answers = {codegen::vbCancel};
    presenter.cmdDefaultButtonClick(2);
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton3");
    EXPECT_EQ(said(), u"Now the default: Cancel");
    clickOption("optButton(4)");  // Yes, No: no third button
    EXPECT_EQ(said(), u"Now the default: Yes");
    // The setting still holds vbDefaultButton3: the two-button set fell back to its first button
    // in the description without rewriting the stored value, so a set with a third button brings
    // it into force again.
    clickOption("optButton(2)");  // Abort, Retry, Ignore
    EXPECT_EQ(said(), u"Now the default: Ignore");
    presenter.cmdResetClick();
    EXPECT_EQ(said(), u"Now the default: OK");
}

// The constant names are compared with their case: vbokonly is not vbOKOnly, so it counts as
// unknown. The fourth entry calls PasteMsgboxDeclaration directly, which shows that the check does
// not depend on going through cmdPasteClick.
TEST_F(PresenterTest, AnUnknownButtonSetEndsTheProgramBeforeAnythingIsShownOrCopied) {
    using P = presenter::BuilderPresenter;
    const struct {
        const char* name;
        void (*run)(P&);
    } commands[] = {{"cmdShow", [](P& p) { p.cmdShowClick(); }},
                    {"cmdPaste", [](P& p) { p.cmdPasteClick(); }},
                    {"cmdDefaultButton", [](P& p) { p.cmdDefaultButtonClick(2); }},
                    {"PasteMsgboxDeclaration", [](P& p) { p.PasteMsgboxDeclaration(); }}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        fakes.messageBox.calls.clear();
        fakes.desktop.endCodes.clear();
        setting.MsgButtons = u"vbokonly";
        command.run(presenter);
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        expectBox(0, prompts::kUnknownButtonSet);
        EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{1});
        EXPECT_TRUE(fakes.clipboard.texts.empty());
    }
}

// PasteMsgboxDeclaration works from the setting and does not read the fields, unlike
// cmdPasteClick: the prompt in the field is ignored. In the converted text the three quotes after
// hi are one doubled quote and the end of the literal.
TEST_F(PresenterTest, PublicMembersWorkOnTheSetting) {
    EXPECT_EQ(presenter.ConvertTextForMsgbox(u"Say \"hi\"\r\nBye"),
              u"\"Say \"\"hi\"\"\" & chr(13) & \"Bye\"");
    setting.MsgPrompt = u"Direct";
    view.texts[C::txtSetting_0] = u"not read";
    presenter.PasteMsgboxDeclaration();
    EXPECT_EQ(clipboard(), u"msgbox \"Direct\", 0,\"\"");
}

// The shell records its calls in order, so the expected list pairs each entry with its action;
// topic 11 belongs to mnuHelAuthorInfo and topic 9 to mnuHelCopyrightNotice. Leaving depends on
// the shell's answer: the window stays open until exitAnswer is true.
TEST_F(PresenterTest, EachMenuEntryReachesTheApplication) {
    for (const char* entry : {"mnuBugReport", "mnuHelOverview", "mnuHelAuthorInfo",
                              "mnuHelCopyrightNotice", "mnuHelAbout", "mnuExitProgram"})
        EXPECT_TRUE(presenter.menuClick(entry)) << entry;
    EXPECT_FALSE(presenter.menuClick("mnuHelp"));  // a drop-down, no command
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"bugReport", "helpContents", "helpTopic 11",
                                                     "helpTopic 9", "about", "confirmExit"}));
    EXPECT_EQ(view.closed, 0);
    shell.exitAnswer = true;
    presenter.mnuExitProgramClick();
    EXPECT_EQ(view.closed, 1);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// A topic of 0 in the table stands for a control without help; for it the shell must not be called
// at all.
TEST_F(PresenterTest, F1OpensTheTopicOfEachControlThatHasOne) {
    for (const prompts::Topic& c : prompts::kF1Topics) {
        shell.calls.clear();
        presenter.ControlHelp(presenter::controlNamed(c.control).value());
        const std::vector<std::string> expected =
            c.topic ? std::vector<std::string>{"helpTopic " + std::to_string(c.topic)}
                    : std::vector<std::string>{};
        EXPECT_EQ(shell.calls, expected) << c.control;
    }
}

// With no shell set, the handlers must allow for the null pointer before calling through it. The
// window also stays open, since leaving needs the shell's consent.
TEST_F(PresenterTest, WithoutTheApplicationTheMenuAndF1DoNothing) {
    presenter.setShellActions(nullptr);
    for (const presenter::MenuCommand& command : presenter::kMenuCommands)
        (presenter.*command.click)();
    presenter.ControlHelp(presenter::ControlId::cmdShow);
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(shell.calls.empty());
}

}  // namespace
}  // namespace presentertest
