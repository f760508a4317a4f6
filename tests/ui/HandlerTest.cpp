// Fields and options keeping the setting in step, as the user types and
// clicks in the window: the keys, the focus and the widgets' own state.

#include <QCheckBox>
#include <functional>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "OptionNames.h"
#include "Prompts.h"
#include "WindowFixture.h"

namespace uitest {
namespace {

TEST_F(WindowTest, EachOptionWritesItsConstantName) {
    for (const options::Option& c : options::kOptionNames) {
        click(QString::fromLatin1(c.option));
        EXPECT_EQ(setting.*c.member, std::u16string(c.name)) << c.option;
        EXPECT_TRUE(find<QRadioButton>(QString::fromLatin1(c.option))->isChecked());
    }
    // The arrow keys select too.
    click(QStringLiteral("optButton(0)"));
    press(Qt::Key_Down);
    EXPECT_EQ(setting.MsgButtons, u"vbOKCancel");
}

TEST_F(WindowTest, CopyStyleEnablesOmitDefaultWhichKeepsItsTick) {
    auto* omit = find<QCheckBox>(QStringLiteral("chkOmitDefault"));
    click(QStringLiteral("optPasteSettings(1)"));
    EXPECT_EQ(setting.CopyNumber, codegen::kFalse);
    EXPECT_TRUE(omit->isEnabled());
    click(QStringLiteral("chkOmitDefault"));
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);

    click(QStringLiteral("optPasteSettings(0)"));
    EXPECT_EQ(setting.CopyNumber, codegen::kTrue);
    EXPECT_FALSE(omit->isEnabled());
    EXPECT_TRUE(omit->isChecked());
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);

    click(QStringLiteral("optPasteSettings(1)"));
    EXPECT_TRUE(omit->isEnabled());
    EXPECT_TRUE(omit->isChecked());
    press(Qt::Key_Tab);  // from the copy-style group to "Omit default"
    ASSERT_EQ(focusName(), QStringLiteral("chkOmitDefault"));
    press(Qt::Key_Space);
    EXPECT_EQ(setting.OmitDefault, codegen::kFalse);
}

TEST_F(WindowTest, FieldsWriteTheSettingWhenTheyLoseTheFocus) {
    // The message: Enter starts a new line (CR LF to the rest of the system).
    type(QStringLiteral("Line one"));
    press(Qt::Key_Return);
    type(QStringLiteral("Line \"two\""));
    EXPECT_TRUE(setting.MsgPrompt.empty());  // not before the field is left
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgPrompt, u"Line one\r\nLine \"two\"");
    EXPECT_EQ(focusName(), QStringLiteral("optIcon(0)"));  // Tab moved on, no tab typed

    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("Confirm"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgTitle, u"Confirm");

    // The help file field enables the help context field, and empty disables it.
    ASSERT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
    type(QStringLiteral("Docs/App.hlp"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgHelpFile, u"Docs/App.hlp");
    EXPECT_TRUE(find(QStringLiteral("txtSetting(3)"))->isEnabled());
    fill(QStringLiteral("txtSetting(2)"), QString());
    press(Qt::Key_Tab);
    EXPECT_TRUE(setting.MsgHelpFile.empty());
    EXPECT_FALSE(find(QStringLiteral("txtSetting(3)"))->isEnabled());
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(WindowTest, MessageFieldKeepsEveryCharacterAndBothKindsOfLineBreak) {
    type(QStringLiteral("a") + QChar(0x00A0) + QStringLiteral("b"));
    press(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("\tc"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgPrompt, u"a\u00A0b\r\n");
}

// The help context field's check when it loses the focus.
class HelpContextTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
        press(Qt::Key_Tab);  // to the browse button
        press(Qt::Key_Tab);  // into the help context field, now enabled
        ASSERT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
        field = find<QLineEdit>(QStringLiteral("txtSetting(3)"));
        setting.MsgHelpContext = 5;  // the last accepted value
    }
    void enter(const QString& text) {
        field->selectAll();
        if (text.isEmpty())
            press(Qt::Key_Delete);
        else
            type(text);
    }
    QLineEdit* field = nullptr;
};

TEST_F(HelpContextTest, AcceptsZeroTo32767AndKeepsTheTextAsTyped) {
    const struct {
        const char* typed;
        std::int32_t context;
    } accepted[] = {{"32767", 32767}, {"0", 0}, {"007", 7}, {"", 0}};
    for (const auto& c : accepted) {
        setting.MsgHelpContext = 5;
        enter(QString::fromLatin1(c.typed));
        press(Qt::Key_Tab);
        EXPECT_EQ(setting.MsgHelpContext, c.context) << c.typed;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(focusName(), QStringLiteral("optModalState(0)"));
        press(Qt::Key_Tab, Qt::ShiftModifier);
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(HelpContextTest, RefusesAValueAbove32767ReportsItOnceAndTakesTheFocusBack) {
    enter(QStringLiteral("32768"));
    press(Qt::Key_Tab);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    const fakes::MessageBoxCall& box = fakes.messageBox.calls[0];
    EXPECT_EQ(box.prompt, prompts::kInvalidHelpContext.prompt);
    EXPECT_EQ(box.style, prompts::kInvalidHelpContext.style);
    EXPECT_EQ(box.title, prompts::kInvalidHelpContext.title);
    EXPECT_EQ(setting.MsgHelpContext, 5);
    EXPECT_EQ(field->text(), QStringLiteral("32768"));
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("32768"));  // typing replaces it

    // Each further try to leave reports it again, once.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    // Mended, it is accepted.
    type(QStringLiteral("12"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgHelpContext, 12);
    EXPECT_EQ(fakes.messageBox.calls.size(), 2u);
}

TEST_F(HelpContextTest, ACommandPressedFromTheFieldReportsARefusedContextOnceAndGoesOn) {
    // By the mouse the button takes the focus on the press; by its access key
    // it is pressed where the focus is. Either way one warning, then the
    // command with the last accepted context.
    const struct {
        const char* way;
        std::function<void()> press;
        std::u16string nextTitle;  // the command's own box after the warning
    } ways[] = {
        {"Copy Code, mouse", [this] { click(QStringLiteral("cmdPaste")); },
         u"Help File Missing"},
        {"Copy Code, Alt+C", [] { press(Qt::Key_C, Qt::AltModifier); },
         u"Help File Missing"},
        {"View Message Box, mouse", [this] { click(QStringLiteral("cmdShow")); },
         u"Help File Missing"},
        {"View Message Box, Alt+V", [] { press(Qt::Key_V, Qt::AltModifier); },
         u"Help File Missing"},
        {"Default Button, mouse",
         [this] { click(QStringLiteral("cmdDefaultButton(2)")); },
         u"Default Button"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        field->setFocus(Qt::TabFocusReason);
        enter(QStringLiteral("40000"));
        fakes.messageBox.calls.clear();
        fakes.clipboard.texts.clear();
        // The warning's OK, then No to the missing help file (copy with it),
        // or the trial box's OK.
        fakes.messageBox.answers = {platform::vbOK,
                                    w.nextTitle == u"Default Button" ? platform::vbOK : platform::vbNo};
        w.press();
        ASSERT_GE(fakes.messageBox.calls.size(), 2u);
        EXPECT_EQ(fakes.messageBox.calls[0].title, prompts::kInvalidHelpContext.title);
        EXPECT_EQ(fakes.messageBox.calls[1].title, w.nextTitle);
        for (std::size_t i = 1; i < fakes.messageBox.calls.size(); ++i)
            EXPECT_NE(fakes.messageBox.calls[i].title, prompts::kInvalidHelpContext.title) << i;
        EXPECT_EQ(setting.MsgHelpContext, 5);
        EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    }
    // Copy Code went on with 5.
    fakes.messageBox.answers = {platform::vbOK, platform::vbNo};
    click(QStringLiteral("cmdPaste"));
    EXPECT_EQ(toQ(fakes.clipboard.current().value_or(u"(none)")),
              QStringLiteral("msgbox \"\", 0,\"\",\"app.hlp\",5"));
}

TEST_F(HelpContextTest, TypedCharactersOtherThanDigitsBeepAndAreNotInserted) {
    enter(QStringLiteral("1"));
    type(QStringLiteral("a-.x 2"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(fakes.desktop.beeps, 5);
    // Editing keys still work.
    press(Qt::Key_Backspace);
    press(Qt::Key_Left);
    press(Qt::Key_Delete);
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(fakes.desktop.beeps, 5);
}

TEST_F(HelpContextTest, CharactersTypedWithAltMetaOrAltGrAreFilteredToo) {
    // The line edit would insert the text of these keys; only digits get in.
    // An Alt key that is no access key does nothing at all; Meta and
    // Ctrl+Alt (AltGr) keys are typed characters, filtered as any other.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Z, Qt::AltModifier},
        {Qt::Key_Z, Qt::MetaModifier},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier},
        {Qt::Key_Minus, Qt::AltModifier | Qt::ShiftModifier},
        {Qt::Key_1, Qt::AltModifier},
        {Qt::Key_2, Qt::MetaModifier},
    };
    enter(QStringLiteral("7"));
    for (const auto& k : keys) press(k.key, k.modifiers);
    EXPECT_EQ(field->text(), QStringLiteral("72"));
    EXPECT_EQ(fakes.desktop.beeps, 2);
}

TEST_F(HelpContextTest, APastedNumberIsReadUpToItsFirstNonDigit) {
    field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("12abc"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("12abc"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgHelpContext, 12);
    EXPECT_EQ(fakes.desktop.beeps, 0);
}

TEST_F(WindowTest, OtherFieldsTakeEveryCharacter) {
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("a-1.x"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(1)"))->text(), QStringLiteral("a-1.x"));
    EXPECT_EQ(fakes.desktop.beeps, 0);
}

TEST_F(WindowTest, AnAltKeyThatIsNoAccessKeyTypesNothing) {
    // Alt+K and Alt+Shift+Z name no control: nothing happens, as on any
    // desktop. Ctrl+Alt (AltGr where the desktop reports it so) still types.
    const struct {
        QString field;
        QString accessKey;
    } fields[] = {{QStringLiteral("txtSetting(0)"), QStringLiteral("m")},
                  {QStringLiteral("txtSetting(1)"), QStringLiteral("t")},
                  {QStringLiteral("txtSetting(2)"), QStringLiteral("f")}};
    for (const auto& f : fields) {
        press(static_cast<Qt::Key>(Qt::Key_A + (f.accessKey.front().unicode() - u'a')),
              Qt::AltModifier);
        ASSERT_EQ(focusName(), f.field);
        type(QStringLiteral("ab"));
        press(Qt::Key_K, Qt::AltModifier);
        press(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
        press(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        QWidget* field = window->findChild<QWidget*>(f.field);
        const QString text = f.field == QStringLiteral("txtSetting(0)")
                                 ? static_cast<QPlainTextEdit*>(field)->toPlainText()
                                 : static_cast<QLineEdit*>(field)->text();
        EXPECT_EQ(text, QStringLiteral("abq")) << f.field.toStdString();
        EXPECT_EQ(focusName(), f.field);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(WindowTest, EnteringAFieldSelectsItsWholeText) {
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("Old title"));
    press(Qt::Key_M, Qt::AltModifier);
    type(QStringLiteral("Old message"));
    press(Qt::Key_T, Qt::AltModifier);
    type(QStringLiteral("New"));
    press(Qt::Key_M, Qt::AltModifier);
    type(QStringLiteral("Fresh"));
    press(Qt::Key_Tab);
    EXPECT_EQ(setting.MsgTitle, u"New");
    EXPECT_EQ(setting.MsgPrompt, u"Fresh");
}

TEST_F(WindowTest, BrowseKeepsTheChosenPathAsItIs) {
    // Typed, then the browse button clicked: the field has written the
    // setting first, and the dialog opens at that file.
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("old.hlp"));
    fakes.fileDialog.answers.push_back(u"/home/Ann/Help/App.HLP");
    click(QStringLiteral("cmdBrowse"));

    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    const platform::FileOpenRequest& r = fakes.fileDialog.requests[0];
    EXPECT_EQ(r.title, QStringLiteral("Select Help File"));
    EXPECT_EQ(r.filter, QStringLiteral("All Files (*.*)|*.*|Windows Help File (*.hlp)|*.hlp|"));
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.flags, 6148);
    EXPECT_EQ(r.initialFileName, QStringLiteral("old.hlp"));

    // Names differ by letter case on this system: the path keeps its case.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(2)"))->text(),
              QStringLiteral("/home/Ann/Help/App.HLP"));
    EXPECT_EQ(setting.MsgHelpFile, u"/home/Ann/Help/App.HLP");
    EXPECT_TRUE(find(QStringLiteral("txtSetting(3)"))->isEnabled());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(3)"))->text(), QStringLiteral("0"));
}

TEST_F(WindowTest, ResetPutsOptionsAndFieldsBackAndKeepsCopyStyleAndBehaviour) {
    click(QStringLiteral("optIcon(2)"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("optModalState(1)"));
    click(QStringLiteral("optPasteSettings(1)"));
    click(QStringLiteral("chkOmitDefault"));
    click(QStringLiteral("chkESCMinimize"));
    click(QStringLiteral("chkAutoPaste"));
    click(QStringLiteral("chkAfterPaste"));
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Message"));
    fill(QStringLiteral("txtSetting(1)"), QStringLiteral("Title"));
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    press(Qt::Key_Tab);  // leaving the help file field enables the next one
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("42"));
    press(Qt::Key_Tab);
    setting.MsgDefaultButton = u"vbDefaultButton2";
    ASSERT_EQ(setting.MsgHelpContext, 42);

    press(Qt::Key_R, Qt::AltModifier);

    for (const char* selected : {"optIcon(0)", "optButton(0)", "optModalState(0)"})
        EXPECT_TRUE(find<QRadioButton>(QString::fromLatin1(selected))->isChecked()) << selected;
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("txtSetting(0)"))->toPlainText(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(1)"))->text(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(2)"))->text(), QString());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("txtSetting(3)"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(find(QStringLiteral("txtSetting(3)"))->isEnabled());

    codegen::MsgboxSetting expected;
    codegen::InitMsgboxSetting(expected);
    expected.CopyNumber = codegen::kFalse;
    expected.OmitDefault = codegen::kTrue;
    EXPECT_EQ(setting, expected);
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optPasteSettings(1)"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkOmitDefault"))->isChecked());
    EXPECT_TRUE(find(QStringLiteral("chkOmitDefault"))->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkESCMinimize"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkAutoPaste"))->isChecked());
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkAfterPaste"))->isChecked());
}

TEST_F(WindowTest, ResetWhileInTheHelpContextFieldMovesTheFocusOnWithoutAComplaint) {
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    press(Qt::Key_Tab);
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("99999"));
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_NE(focusName(), QStringLiteral("txtSetting(3)"));
    EXPECT_EQ(setting.MsgHelpContext, 0);
}

}  // namespace
}  // namespace uitest
