// View Message Box, Copy Code and Default Button as the user runs them in the
// window: the fields read before they are left, access keys that move the
// focus to their button, the focus after a box, the exact text on the clipboard.
// Each answer of each box is the presenter's, tested there.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Prompts.h"
#include "WindowFixture.h"
#include "codegen/Declaration.h"

namespace uitest {
namespace {

const std::u16string_view kInvalidPrompt = prompts::kInvalidHelpContext.prompt;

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

TEST_F(CommandTest, CommandsReadTheFieldsThemselvesEvenBeforeTheyAreLeft) {
    // Typed in, and the command run by its access key without leaving the field.
    type(QStringLiteral("Line one"));
    press(Qt::Key_Return);
    type(QStringLiteral("Line two"));
    press(Qt::Key_C, Qt::AltModifier);
    // The Click first, then the focus moves to the button, as VB orders it.
    EXPECT_EQ(focusName(), QStringLiteral("cmdPaste"));
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Line one\" & chr(13) & \"Line two\", 0,\"\""));
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, QStringLiteral("Line one\r\nLine two"));
}

// A command button's access key leaves the focus on the button: the next
// label's key then brings the focus into its field anew, which selects the
// old text, and a letter typed after the command goes nowhere near a field.
TEST_F(CommandTest, AButtonsAccessKeyMovesTheFocusToTheButton) {
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("Old"));
    press(Qt::Key_V, Qt::AltModifier);  // the fake box answers at once
    EXPECT_EQ(focusName(), QStringLiteral("cmdShow"));
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("New"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"\", 0,\"New\""));
    type(QStringLiteral("x"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"\", 0,\"New\""));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("txtSetting(0)"))->toPlainText(), QString());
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
    press(Qt::Key_C, Qt::AltModifier);  // the Click reads the field before it is left
    EXPECT_EQ(focusName(), QStringLiteral("cmdPaste"));
    EXPECT_TRUE(context()->isEnabled());
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"\", 0,\"\",\"/doc/app.hlp\",0"));
}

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
        for (const auto& call : fakes.messageBox.calls)
            titles << toQ(call.title.value_or(std::u16string()));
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
