// The Extras menu as the user runs it: Alt+X, then an entry's key. Read Call
// from Clipboard takes what an editor copied; the copies inside If ... Then
// and Select Case land on the clipboard exactly.

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "Prompts.h"
#include "WindowFixture.h"

namespace uitest {
namespace {

// Drives the Extras menu of the real window with the keyboard and checks the result against fakes
// for the clipboard, the message box and the file system. A test sets fields and options or puts
// editor text on the fake clipboard, then picks an entry through choose(). What follows is read
// back through the helpers: the window's own widgets, the text now on the clipboard and the boxes
// that were raised. The fakes gather calls across steps, so a test that counts boxes for a single
// step clears the list before it.
class ExtrasTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The help file named by the tests exists here, so copying a call that uses it raises no
        // missing-file box.
        fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    }
    // Alt+X opens the menu; the entry's access key runs it.
    void choose(Qt::Key entry) {
        auto* menu = find<QMenu>(QStringLiteral("mnuExtras"));
        // An ASSERT in this helper ends choose() alone, not the test that called it, so the checks
        // after a failed choose() still run.
        ASSERT_NE(menu, nullptr);
        press(Qt::Key_X, Qt::AltModifier);
        // The menu has to be on screen before the entry's key is sent; both waits give up after 5
        // seconds.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        QTest::keyClick(menu, entry);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    }
    // Setting the text counts as one entry in the fake clipboard's texts, which the failure test
    // relies on when it counts them.
    void readCall(const std::u16string& copiedInTheEditor) {
        fakes.clipboard.setText(copiedInTheEditor);
        choose(Qt::Key_R);
    }
    // "(none)" tells a clipboard that holds nothing from one that holds an empty text.
    QString clipboard() const { return toQ(fakes.clipboard.current().value_or(u"(none)")); }
    QString message() const {
        return find<QPlainTextEdit>(QStringLiteral("txtSetting(0)"))->toPlainText();
    }
    QLineEdit* line(int index) const {
        return find<QLineEdit>(QStringLiteral("txtSetting(%1)").arg(index));
    }
    // The checked option of each group: icon, button set, modality, copy style.
    std::vector<int> options() const {
        // Holds one index per group in the order listed below, or -1 where no option is checked.
        // With optIcon(4), optButton(5), optModalState(0) and optPasteSettings(0) checked the
        // result is {4, 5, 0, 0}.
        std::vector<int> checked;
        // Each count must match the buttons numbered from 0 in the window, since the result of
        // find() is used without a null check.
        for (const auto& [group, count] :
             {std::pair{"optIcon", 5}, std::pair{"optButton", 6}, std::pair{"optModalState", 2},
              std::pair{"optPasteSettings", 2}}) {
            int index = -1;
            for (int i = 0; i < count; ++i) {
                if (find<QRadioButton>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i))
                        ->isChecked())
                    index = i;
            }
            checked.push_back(index);
        }
        return checked;
    }
};

TEST_F(ExtrasTest, TheMenuStandsBetweenBugReportAndHelpWithItsEntries) {
    auto* menu = find<QMenu>(QStringLiteral("mnuExtras"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    // Further entries may follow; the first three are fixed in name, caption and order.
    ASSERT_GE(entries.size(), 3);
    const char* names[] = {"mnuExtReadCall", "mnuExtCopyIfThen", "mnuExtCopySelectCase"};
    const char* captions[] = {"&Read Call from Clipboard", "Copy as &If ... Then",
                              "Copy as &Select Case"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(entries[i]->text(), QString::fromLatin1(captions[i]));
    }
    press(Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    // Escape closes the menu without running an entry, so no box may have appeared.
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

// One copied call and the complete state expected after it is read, including the parts the call
// leaves out.
struct ReadRow {
    std::u16string_view copied;  // what the editor put on the clipboard
    QString message, title, helpFile, context;
    bool contextEnabled;
    std::vector<int> options;  // icon, button set, modality, copy style
    QString copyCode;          // what Copy Code then copies
};

TEST_F(ExtrasTest, ReadCallSetsTheWindowAsIfTheUserHadChosenEachPart) {
    // The numbers in the copies are sums of the VB constants: 21 is vbRetryCancel 5 + vbCritical
    // 16, and 4404 is vbYesNo 4 + vbExclamation 48 + vbDefaultButton2 256 + vbSystemModal 4096. In
    // the second row vbCrLf becomes one line break in the field and chr(13) in the copy.
    const ReadRow rows[] = {
        {u"MsgBox \"Disk full\", vbRetryCancel + vbCritical, \"Backup\"",
         QStringLiteral("Disk full"),
         QStringLiteral("Backup"),
         QString(),
         QStringLiteral("0"),
         false,
         {4, 5, 0, 0},
         QStringLiteral("msgbox(\"Disk full\", 21,\"Backup\")")},
        {u"    If MsgBox(\"Delete?\" & vbCrLf & \"Really?\", vbYesNo Or vbExclamation Or _\r\n"
         u"        vbDefaultButton2 Or vbSystemModal, \"Files\") = vbYes Then",
         QStringLiteral("Delete?\nReally?"),
         QStringLiteral("Files"),
         QString(),
         QStringLiteral("0"),
         false,
         {3, 4, 1, 0},
         QStringLiteral("msgbox(\"Delete?\" & chr(13) & \"Really?\", 4404,\"Files\")")},
        {u"MsgBox \"Note\", vbInformation, \"Info\", \"/doc/app.hlp\", 12",
         QStringLiteral("Note"),
         QStringLiteral("Info"),
         QStringLiteral("/doc/app.hlp"),
         QStringLiteral("12"),
         true,
         {1, 0, 0, 0},
         QStringLiteral("msgbox \"Note\", 64,\"Info\",\"/doc/app.hlp\",12")},
        // The default button shows in the copy only; the next call's parts replace the last's.
        {u"x = VBA.MsgBox(Prompt:=\"a\", Buttons:=vbDefaultButton3)",
         QStringLiteral("a"),
         QString(),
         QString(),
         QStringLiteral("0"),
         false,
         {0, 0, 0, 0},
         QStringLiteral("msgbox \"a\", 512,\"\"")},
    };
    // The rows share one window and nothing is reset between them. After the third row the help
    // file and context 12 are still set, so the fourth passes only if reading its call clears them
    // and disables the context field.
    for (const ReadRow& r : rows) {
        readCall(std::u16string(r.copied));
        // The text after << is evaluated only when the check fails, and then calls[0] exists.
        EXPECT_TRUE(fakes.messageBox.calls.empty())
            << toQ(fakes.messageBox.calls[0].prompt).toStdString();
        EXPECT_EQ(message(), r.message);
        EXPECT_EQ(line(1)->text(), r.title);
        EXPECT_EQ(line(2)->text(), r.helpFile);
        EXPECT_EQ(line(3)->text(), r.context);
        EXPECT_EQ(line(3)->isEnabled(), r.contextEnabled);
        EXPECT_EQ(options(), r.options);
        EXPECT_EQ(focusName(), QStringLiteral("txtSetting(0)"));
        // Copy Code replaces the text readCall() put on the clipboard, so the next check sees what
        // the window wrote. It also shows parts without a widget in options(), such as the default
        // button.
        press(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(clipboard(), r.copyCode) << r.copyCode.toStdString();
        EXPECT_TRUE(fakes.messageBox.calls.empty());
    }
}

TEST_F(ExtrasTest, ReadCallKeepsTheCopyStyleTheUserChose) {
    // The constants style comes first because "Omit default" is enabled only in that style.
    click(QStringLiteral("optPasteSettings(1)"));
    click(QStringLiteral("chkOmitDefault"));
    // The plain number is split into its parts: 21 gives button set 5 and icon 16, shown as
    // optButton(5) and optIcon(4), and the copy then names both constants. With defaults omitted,
    // no default button or modality constant follows them.
    readCall(u"MsgBox \"Disk full\", 21, \"Backup\"");
    EXPECT_EQ(options(), (std::vector<int>{4, 5, 0, 1}));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkOmitDefault"))->isChecked());
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(),
              QStringLiteral("msgbox(\"Disk full\", vbRetryCancel+vbCritical, \"Backup\")"));
}

TEST_F(ExtrasTest, ACallNotUnderstoodIsNamedAndNothingChanges) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Mine"));
    fill(QStringLiteral("txtSetting(1)"), QStringLiteral("My title"));
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("/doc/app.hlp"));
    press(Qt::Key_Tab);  // leaving the help file field enables the context field
    fill(QStringLiteral("txtSetting(3)"), QStringLiteral("7"));
    click(QStringLiteral("optIcon(2)"));
    click(QStringLiteral("optButton(3)"));
    // A copy of the whole setting, so that a change to a part no widget check below covers is
    // noticed too.
    const codegen::MsgboxSetting before = setting;
    // Lines and columns count from 1. In the first case strMessage follows "MsgBox " on the second
    // line, so it starts at column 8; in the second the column is that of the second button set,
    // not of the call.
    const struct {
        std::u16string_view copied;
        std::u16string_view prompt;
    } cases[] = {
        {u"x = 1\r\nMsgBox strMessage, vbYesNo", u"Not understood at line 2, column 8: strMessage"},
        {u"MsgBox \"a\", vbYesNo + vbOKCancel",
         u"Not understood at line 1, column 23: vbOKCancel (a second button set)"},
        {u"Hello there", u"Not understood at line 1, column 1: no MsgBox call in the text"},
        {u"", u"Not understood at line 1, column 1: no MsgBox call in the text"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of 1 below means one box per failed read.
        fakes.messageBox.calls.clear();
        readCall(std::u16string(c.copied));
        ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
        EXPECT_EQ(fakes.messageBox.calls[0].prompt, c.prompt);
        // 48 is vbExclamation with the OK button alone.
        EXPECT_EQ(fakes.messageBox.calls[0].style, 48);
        EXPECT_EQ(fakes.messageBox.calls[0].title, u"Read Call");
        EXPECT_EQ(message(), QStringLiteral("Mine"));
        EXPECT_EQ(line(1)->text(), QStringLiteral("My title"));
        EXPECT_EQ(line(2)->text(), QStringLiteral("/doc/app.hlp"));
        EXPECT_EQ(line(3)->text(), QStringLiteral("7"));
        EXPECT_TRUE(line(3)->isEnabled());
        EXPECT_EQ(options(), (std::vector<int>{2, 3, 0, 0}));
        EXPECT_EQ(setting, before);
    }
    // The clipboard keeps what the editor put there.
    EXPECT_EQ(fakes.clipboard.texts.size(), std::size(cases));
}

// The answer constants follow the button set: two buttons give If with the first answer and leave
// the second to Else, while Select Case names each answer.
TEST_F(ExtrasTest, CopyAsIfThenAndSelectCaseWrapTheCallInItsAnswers) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Save changes?"));
    fill(QStringLiteral("txtSetting(1)"), QStringLiteral("Confirm"));
    click(QStringLiteral("optIcon(2)"));
    // The icon stays vbQuestion 32 throughout, so only the button set changes the number: 4 gives
    // 36, 1 gives 33, 3 gives 35 and 0 gives 32. The texts are compared exactly, blank lines and
    // indentation included.
    const struct {
        QString buttons;
        Qt::Key entry;
        QString copied;
    } cases[] = {
        {QStringLiteral("optButton(4)"), Qt::Key_I,
         QStringLiteral("If msgbox(\"Save changes?\", 36,\"Confirm\") = vbYes Then\r\n\r\nElse\r\n"
                        "\r\nEnd If")},
        {QStringLiteral("optButton(4)"), Qt::Key_S,
         QStringLiteral(
             "Select Case msgbox(\"Save changes?\", 36,\"Confirm\")\r\n    Case vbYes\r\n"
             "\r\n    Case vbNo\r\n\r\nEnd Select")},
        {QStringLiteral("optButton(1)"), Qt::Key_I,
         QStringLiteral("If msgbox(\"Save changes?\", 33,\"Confirm\") = vbOK Then\r\n\r\nElse\r\n"
                        "\r\nEnd If")},
        // Three buttons: Select Case for either entry; OK alone: the plain statement.
        {QStringLiteral("optButton(3)"), Qt::Key_I,
         QStringLiteral(
             "Select Case msgbox(\"Save changes?\", 35,\"Confirm\")\r\n    Case vbYes\r\n"
             "\r\n    Case vbNo\r\n\r\n    Case vbCancel\r\n\r\nEnd Select")},
        {QStringLiteral("optButton(0)"), Qt::Key_S,
         QStringLiteral("msgbox \"Save changes?\", 32,\"Confirm\"")},
        {QStringLiteral("optButton(0)"), Qt::Key_I,
         QStringLiteral("msgbox \"Save changes?\", 32,\"Confirm\"")},
    };
    for (const auto& c : cases) {
        click(c.buttons);
        choose(c.entry);
        EXPECT_EQ(clipboard(), c.copied) << c.copied.toStdString();
    }
    // The confirmation after copying is not ticked here, so the copies pass without a box.
    EXPECT_TRUE(fakes.messageBox.calls.empty());

    // In the constants copy style, as Copy Code writes it there.
    click(QStringLiteral("optPasteSettings(1)"));
    // "Omit default" is not ticked, so vbDefaultButton1 and vbApplicationModal are written out
    // although both are 0. Retry is the first button of this set and becomes the answer tested by
    // If.
    click(QStringLiteral("optButton(5)"));
    choose(Qt::Key_I);
    EXPECT_EQ(clipboard(),
              QStringLiteral("If msgbox(\"Save changes?\", vbRetryCancel + vbQuestion + "
                             "vbDefaultButton1 + vbApplicationModal, \"Confirm\") = vbRetry Then"
                             "\r\n\r\nElse\r\n\r\nEnd If"));
}

// Both entries go through the same steps as Copy Code: the help file is checked before anything is
// copied, and the confirmation comes after the copy. The expected boxes are taken from the prompts
// constants, so a new wording there needs no change here.
TEST_F(ExtrasTest, TheCopiesPrepareAndConfirmAsCopyCodeDoes) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Quit?"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("chkAfterPaste"));
    choose(Qt::Key_S);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, prompts::kAfterCopy.prompt);
    EXPECT_EQ(fakes.messageBox.calls[0].style, prompts::kAfterCopy.style);
    EXPECT_EQ(fakes.messageBox.calls[0].title, prompts::kAfterCopy.title);

    // A help file that is missing: Yes stops the copy and sends the user to the field.
    const QString before = clipboard();
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("/nowhere/app.hlp"));
    fakes.messageBox.calls.clear();
    fakes.messageBox.answers = {platform::vbYes};
    choose(Qt::Key_I);
    // A single box: the copy stopped at the warning, so no confirmation followed.
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt, prompts::kHelpFileMissing.prompt);
    EXPECT_EQ(clipboard(), before);
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(2)"));
    // No: copied with the file as named, then confirmed.
    fakes.messageBox.calls.clear();
    fakes.messageBox.answers = {platform::vbNo};
    choose(Qt::Key_I);
    // The missing-file warning comes first, then the confirmation at index 1.
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    EXPECT_EQ(fakes.messageBox.calls[1].prompt, prompts::kAfterCopy.prompt);
    // The arguments go by position, so the empty title is written as "" to keep the help file in
    // fourth place, and the context follows as 0. The 4 is vbYesNo with no icon.
    EXPECT_EQ(
        clipboard(),
        QStringLiteral("If msgbox(\"Quit?\", 4,\"\",\"/nowhere/app.hlp\",0) = vbYes Then\r\n\r\n"
                       "Else\r\n\r\nEnd If"));
}

}  // namespace
}  // namespace uitest
