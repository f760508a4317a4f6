// View Message Box, Copy Code and Default Button as the user runs them: the
// exact boxes shown and the exact text left on the clipboard.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "WindowFixture.h"
#include "codegen/Declaration.h"

namespace uitest {
namespace {

const QString kInvalidPrompt = QStringLiteral(
    "The value of the help context is invalid. \rIt has to be within the limit of zero to 32767.");
const QString kMissingPrompt = QStringLiteral(
    "The specified help file cannot be found. \r"
    "Do you want to try to find the file or specify another file?");

class CommandTest : public WindowTest {
protected:
    // The message, title and help file typed in, each field left by Tab.
    void compose(const QString& message, const QString& title, const QString& helpFile = {}) {
        fill(QStringLiteral("txtSetting(0)"), message);
        fill(QStringLiteral("txtSetting(1)"), title);
        fill(QStringLiteral("txtSetting(2)"), helpFile);
        press(Qt::Key_Tab);
    }
    QString clipboard() const { return toQ(fakes.clipboard.current().value_or(u"(none)")); }
    QLineEdit* context() const { return find<QLineEdit>(QStringLiteral("txtSetting(3)")); }
};

TEST_F(CommandTest, ViewShowsTheBoxBeingBuilt) {
    compose(QStringLiteral("Save changes?"), QStringLiteral("Confirm"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("optIcon(2)"));
    click(QStringLiteral("cmdShow"));
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& box = fakes.messageBox.calls[0];
    EXPECT_EQ(box.prompt, QStringLiteral("Save changes?"));
    EXPECT_EQ(box.style, 36);
    EXPECT_EQ(box.title, QStringLiteral("Confirm"));
    EXPECT_EQ(box.helpFile, QString());
    EXPECT_EQ(box.helpContext, 0);
    EXPECT_TRUE(fakes.files.listed.empty());  // no help file, no file check
    EXPECT_TRUE(fakes.clipboard.texts.empty());
}

TEST_F(CommandTest, CommandsReadTheFieldsThemselvesEvenBeforeTheyAreLeft) {
    // Typed in, and the command run by its access key without leaving the field.
    type(QStringLiteral("Line one"));
    press(Qt::Key_Return);
    type(QStringLiteral("Line two"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(0)"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"\""));
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, QStringLiteral("Line one\r\nLine two"));
}

TEST_F(CommandTest, AnEmptyHelpFileFieldDisablesTheContextAndLeavesTheHelpPartsOut) {
    compose(QStringLiteral("Hello"), QString(), QStringLiteral("app.hlp"));
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("7"));
    press(Qt::Key_Tab);
    // The help file emptied without leaving its field, then Copy Code.
    fill(QStringLiteral("txtSetting(2)"), QString());
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(context()->isEnabled());
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Hello\", 0,\"\""));
    EXPECT_EQ(setting.MsgHelpContext, 7);  // kept while there is no help file
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(CommandTest, AHelpFileNamedButNotYetLeftEnablesTheContextField) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    press(Qt::Key_F, Qt::AltModifier);
    type(QStringLiteral("/doc/app.hlp"));
    ASSERT_FALSE(context()->isEnabled());
    press(Qt::Key_C, Qt::AltModifier);  // the focus stays in the help file field
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
    EXPECT_TRUE(context()->isEnabled());
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"\", 0,\"\",\"/doc/app.hlp\",0"));
}

TEST_F(CommandTest, APresentHelpFileWithAnEmptyContextGivesZero) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    compose(QStringLiteral("Note"), QStringLiteral("Info"), QStringLiteral("/doc/app.hlp"));
    click(QStringLiteral("optIcon(1)"));
    fill(QStringLiteral("txtSetting(3)"), QString());
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Note\", 64,\"Info\",\"/doc/app.hlp\",0"));
    EXPECT_EQ(context()->text(), QStringLiteral("0"));
    EXPECT_EQ(setting.MsgHelpContext, 0);
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("12"));
    click(QStringLiteral("cmdShow"));
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].helpFile, QStringLiteral("/doc/app.hlp"));
    EXPECT_EQ(fakes.messageBox.calls[0].helpContext, 12);
}

// A named help file that is not there: both answers, for both commands.
struct MissingCase {
    bool view;  // else copy
    int answer;
};

class MissingHelpFileTest : public CommandTest,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingHelpFileTest, YesStopsWithTheFocusOnTheFieldNoGoesOnWithTheName) {
    const MissingCase c = GetParam();
    compose(QStringLiteral("Hello"), QString(), QStringLiteral("/doc/gone.hlp"));
    fakes.messageBox.answers = {c.answer};
    click(c.view ? QStringLiteral("cmdShow") : QStringLiteral("cmdPaste"));

    ASSERT_GE(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& question = fakes.messageBox.calls[0];
    EXPECT_EQ(question.prompt, kMissingPrompt);
    EXPECT_EQ(question.style, 52);
    EXPECT_EQ(question.title, QStringLiteral("Help File Missing"));
    if (c.answer == platform::vbYes) {
        EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_TRUE(fakes.clipboard.texts.empty());
        EXPECT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
        return;
    }
    if (c.view) {
        ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
        EXPECT_EQ(fakes.messageBox.calls[1].helpFile, QStringLiteral("/doc/gone.hlp"));
        EXPECT_EQ(fakes.messageBox.calls[1].prompt, QStringLiteral("Hello"));
    } else {
        EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Hello\", 0,\"\",\"/doc/gone.hlp\",0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingHelpFileTest,
                         ::testing::Values(MissingCase{true, platform::vbYes},
                                           MissingCase{true, platform::vbNo},
                                           MissingCase{false, platform::vbYes},
                                           MissingCase{false, platform::vbNo}));

TEST_F(CommandTest, AnInvalidHelpContextIsReportedAndTheCopyGoesOnWithThePreviousValue) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    compose(QStringLiteral("Hello"), QString(), QStringLiteral("/doc/app.hlp"));
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("21"));
    press(Qt::Key_Tab);
    // 40000 typed, and Copy Code by its access key without leaving the field.
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("40000"));
    press(Qt::Key_C, Qt::AltModifier);

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, kInvalidPrompt);
    EXPECT_EQ(fakes.messageBox.calls[0].style, 48);
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Invalid Help Context"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Hello\", 0,\"\",\"/doc/app.hlp\",21"));
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    EXPECT_EQ(context()->text(), QStringLiteral("40000"));

    // The same for the preview (its access key leaves the focus in the field).
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(fakes.messageBox.calls.size(), 3u);
    EXPECT_EQ(fakes.messageBox.calls[1].prompt, kInvalidPrompt);
    EXPECT_EQ(fakes.messageBox.calls[2].helpContext, 21);
}

TEST_F(CommandTest, YesToAMissingFileAfterARefusedContextGoesToTheHelpFileField) {
    compose(QStringLiteral("Hello"), QString(), QStringLiteral("/doc/gone.hlp"));
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("21"));
    press(Qt::Key_Tab);
    // View and Copy by their access keys, the focus left in the context field.
    for (const Qt::Key command : {Qt::Key_V, Qt::Key_C}) {
        SCOPED_TRACE(command);
        fakes.messageBox.calls.clear();
        fill(QStringLiteral("txtSetting(3)"), QStringLiteral("40000"));
        fakes.messageBox.answers = {platform::vbOK, platform::vbYes};
        press(command, Qt::AltModifier);

        // The refused context once, the question, and nothing after the answer.
        QStringList titles;
        for (const auto& call : fakes.messageBox.calls) titles << toQ(call.title.value_or(std::u16string()));
        EXPECT_EQ(titles, (QStringList{"Invalid Help Context", "Help File Missing"}));
        EXPECT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(2)"))->selectedText(),
                  QStringLiteral("/doc/gone.hlp"));  // typing replaces the name
        EXPECT_EQ(context()->text(), QStringLiteral("40000"));
        EXPECT_EQ(setting.MsgHelpContext, 21);
        EXPECT_TRUE(fakes.clipboard.texts.empty());
    }
    // Leaving the help file field later is an ordinary move: no report.
    press(Qt::Key_Tab);
    EXPECT_EQ(fakes.messageBox.calls.size(), 2u);
}

TEST_F(CommandTest, YesFromTheHelpFileFieldItselfLeavesItsFocusHandlingAlone) {
    press(Qt::Key_F, Qt::AltModifier);
    type(QStringLiteral("/doc/gone.hlp"));
    fakes.messageBox.answers = {platform::vbYes};
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
    // Emptied and left: the field still writes the setting and disables the context.
    press(Qt::Key_End);
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_Tab);
    EXPECT_TRUE(setting.MsgHelpFile.empty());
    EXPECT_FALSE(context()->isEnabled());
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);
}

TEST_F(CommandTest, AfterCopyConfirmationOnlyWhenAsked) {
    compose(QStringLiteral("Hello"), QString());
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    click(QStringLiteral("chkAfterPaste"));
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(fakes.clipboard.texts.size(), 2u);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt,
              QStringLiteral("Message box declaration copied to clipboard."));
    EXPECT_EQ(fakes.messageBox.calls[0].style, 64);
    EXPECT_EQ(fakes.messageBox.calls[0].title, QStringLiteral("Paste Declaration"));
}

TEST_F(CommandTest, TheClipboardHoldsTheExactDeclarationAfterAWholeSession) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    compose(QStringLiteral("Disk \"C\" full"), QStringLiteral("Error"));
    // A second line added to the message.
    click(QStringLiteral("txtSetting(0)"));
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Return);
    type(QStringLiteral("Retry?"));
    click(QStringLiteral("optButton(1)"));
    click(QStringLiteral("optIcon(4)"));
    click(QStringLiteral("optModalState(1)"));
    fakes.messageBox.answers = {platform::vbCancel};  // the trial box: Cancel is the default
    click(QStringLiteral("cmdDefaultButton(2)"));
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("/doc/app.hlp"));
    press(Qt::Key_Tab);
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("12"));

    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(
        clipboard(),
        QStringLiteral("msgbox(\"Disk \"\"C\"\" full\" & chr(13) & \"Retry?\", 4369,\"Error\","
                       "\"/doc/app.hlp\",12)"));
    click(QStringLiteral("optPasteSettings(1)"));
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(),
              QStringLiteral("msgbox(\"Disk \"\"C\"\" full\" & chr(13) & \"Retry?\", vbOKCancel + "
                             "vbCritical + vbDefaultButton2 + vbSystemModal,\"Error\", "
                             "\"/doc/app.hlp\",12)"));
    click(QStringLiteral("chkOmitDefault"));
    click(QStringLiteral("optButton(0)"));
    click(QStringLiteral("optIcon(0)"));
    click(QStringLiteral("optModalState(0)"));
    press(Qt::Key_R, Qt::AltModifier);
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Hello"));
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Hello\", , \"\""));
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);  // the trial box alone
}

// Default Button: every answer of every button set.
struct DefaultButtonCase {
    const char* option;  // the button set
    int answer;
    const char16_t* chosen;
};

class DefaultButtonTest : public CommandTest,
                          public ::testing::WithParamInterface<DefaultButtonCase> {};

TEST_P(DefaultButtonTest, TheAnswerOnTheTrialBoxBecomesTheDefault) {
    const DefaultButtonCase c = GetParam();
    click(QString::fromLatin1(c.option));
    click(QStringLiteral("optIcon(4)"));        // critical: not on the trial box
    click(QStringLiteral("optModalState(1)"));  // system modal: kept
    setting.MsgDefaultButton = u"vbDefaultButton3";
    const int set = codegen::GetMsgboxParameter(setting).value() - 16 - 4096 - 512;
    fakes.messageBox.answers = {c.answer};
    click(QStringLiteral("cmdDefaultButton(2)"));

    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& trial = fakes.messageBox.calls[0];
    EXPECT_EQ(trial.prompt,
              QString(19, u' ') + QStringLiteral("Choose the default button") + QString(16, u' '));
    EXPECT_EQ(trial.prompt.size(), 60);
    EXPECT_EQ(trial.style, set + 512 + 4096);
    EXPECT_EQ(trial.title, QStringLiteral("Default Button"));
    EXPECT_EQ(setting.MsgDefaultButton, std::u16string(c.chosen));
    EXPECT_TRUE(fakes.desktop.endCodes.empty());
    EXPECT_TRUE(fakes.clipboard.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, DefaultButtonTest,
    ::testing::Values(DefaultButtonCase{"optButton(0)", platform::vbOK, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(1)", platform::vbOK, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(1)", platform::vbCancel, u"vbDefaultButton2"},
                      DefaultButtonCase{"optButton(2)", platform::vbAbort, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(2)", platform::vbRetry, u"vbDefaultButton2"},
                      DefaultButtonCase{"optButton(2)", platform::vbIgnore, u"vbDefaultButton3"},
                      DefaultButtonCase{"optButton(3)", platform::vbYes, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(3)", platform::vbNo, u"vbDefaultButton2"},
                      DefaultButtonCase{"optButton(3)", platform::vbCancel, u"vbDefaultButton3"},
                      DefaultButtonCase{"optButton(4)", platform::vbYes, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(4)", platform::vbNo, u"vbDefaultButton2"},
                      DefaultButtonCase{"optButton(5)", platform::vbRetry, u"vbDefaultButton1"},
                      DefaultButtonCase{"optButton(5)", platform::vbCancel, u"vbDefaultButton2"}));

TEST_F(CommandTest, AnUnexpectedAnswerOnTheTrialBoxEndsTheProgram) {
    for (const int answer : {0, 8, -1}) {
        fakes.messageBox.calls.clear();
        fakes.desktop.endCodes.clear();
        setting.MsgDefaultButton = u"vbDefaultButton2";
        fakes.messageBox.answers = {answer};
        click(QStringLiteral("cmdDefaultButton(2)"));
        ASSERT_EQ(fakes.messageBox.calls.size(), 2u) << answer;
        const fakes::MessageBoxCall& error = fakes.messageBox.calls[1];
        EXPECT_EQ(error.prompt, QStringLiteral("Error in frmMsgMain.cmdDefaultButton.click"));
        EXPECT_EQ(error.style, 0);
        EXPECT_EQ(error.title, std::nullopt);
        EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{1});
        EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton2");
    }
}

// An unrecognised button-set name reaches no box and no clipboard.
TEST_F(CommandTest, AnUnknownButtonSetEndsTheProgramBeforeAnythingIsShownOrCopied) {
    const char* commands[] = {"cmdShow", "cmdPaste", "cmdDefaultButton(2)"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        fakes.messageBox.calls.clear();
        fakes.desktop.endCodes.clear();
        setting.MsgButtons = u"vbokonly";
        click(QString::fromLatin1(command));
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls[0].prompt,
                  QStringLiteral("Error in GetMsgboxParameter routine."));
        EXPECT_EQ(fakes.messageBox.calls[0].style, 0);
        EXPECT_EQ(fakes.messageBox.calls[0].title, std::nullopt);
        EXPECT_EQ(fakes.desktop.endCodes, std::vector<int>{1});
        EXPECT_TRUE(fakes.clipboard.texts.empty());
    }
}

TEST_F(CommandTest, LongTextsAreCopiedWhole) {
    // A line edit would cut a text at 32767 characters; these fields have no limit.
    const QString title(40000, u'x');
    press(Qt::Key_T, Qt::AltModifier);
    QGuiApplication::clipboard()->setText(title);
    press(Qt::Key_V, Qt::ControlModifier);
    click(QStringLiteral("cmdPaste"));
    // Too long for one statement of the VB editors: built up in a variable first.
    EXPECT_EQ(setting.MsgTitle, title.toStdU16String());
    EXPECT_EQ(clipboard(), QString::fromStdU16String(*codegen::MsgboxDeclaration(setting)));
    EXPECT_TRUE(clipboard().startsWith(QStringLiteral("Dim MsgboxTitle\r\nMsgboxTitle = \"xxx")));
    EXPECT_TRUE(clipboard().endsWith(QStringLiteral("\r\nmsgbox \"\", 0,MsgboxTitle")));
    for (const QString& line : clipboard().split(QStringLiteral("\r\n"))) {
        EXPECT_LE(line.size(), 1023);
    }

    // Long enough for two lines, not for a variable: the run is closed and continued.
    const QString message(1100, u'm');
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    press(Qt::Key_M, Qt::AltModifier);
    QGuiApplication::clipboard()->setText(message);
    press(Qt::Key_V, Qt::ControlModifier);
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"") + message.left(1010) +
                               QStringLiteral("\" & _\r\n    \"") + message.mid(1010) +
                               QStringLiteral("\", 0,\"\""));
}

TEST_F(CommandTest, PublicMembersWorkOnTheSetting) {
    EXPECT_EQ(window->ConvertTextForMsgbox(QStringLiteral("Say \"hi\"\r\nBye")),
              QStringLiteral("\"Say \"\"hi\"\"\" & chr(13) & \"Bye\""));
    setting.MsgPrompt = u"Direct";
    window->PasteMsgboxDeclaration();
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Direct\", 0,\"\""));
}

TEST_F(CommandTest, EnterPressesOnlyTheFocusedButtonAndEscNone) {
    compose(QStringLiteral("Hello"), QStringLiteral("T"));
    press(Qt::Key_T, Qt::AltModifier);
    click(QStringLiteral("chkESCMinimize"));  // Esc must not minimise here
    press(Qt::Key_T, Qt::AltModifier);
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    click(QStringLiteral("optButton(1)"));
    press(Qt::Key_Return);
    press(Qt::Key_Escape);
    EXPECT_TRUE(fakes.clipboard.texts.empty());
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    find(QStringLiteral("cmdPaste"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);
}

}  // namespace
}  // namespace uitest
