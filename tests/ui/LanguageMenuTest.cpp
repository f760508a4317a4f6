// Extras, Language, through the real window: the keys a user presses, the
// check marks, the text on the clipboard and the boxes.

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "Prompts.h"
#include "WindowFixture.h"

namespace uitest {
namespace {

// Drives the language choice by access keys and reads the result back at three places: the check
// marks, the clipboard and the recorded message boxes. chooseLanguage walks the nested popups, and
// checked and clipboard then read what the choice left behind. The tests set options first and
// copy with Alt+C afterwards, because the clipboard text is built from the settings in force at
// that moment.
class LanguageMenuTest : public WindowTest {
protected:
    // Alt+X, then the Language submenu by its access key, then an entry by its.
    void chooseLanguage(Qt::Key entry) {
        QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
        // Each wait must finish before the next key, which goes to whichever popup is active then.
        // A failed assertion leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([] { return popup() == QStringLiteral("mnuExtras"); }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_L);
        ASSERT_TRUE(QTest::qWaitFor([] { return popup() == QStringLiteral("mnuExtLanguage"); }));
        QTest::keyClick(QApplication::activePopupWidget(), entry);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    static QString popup() {
        QWidget* w = QApplication::activePopupWidget();
        // With no popup open the name is empty, so the waits above keep polling instead of
        // dereferencing null.
        return w ? w->objectName() : QString();
    }
    bool checked(const char* entry) const {
        return find<QAction>(QString::fromLatin1(entry))->isChecked();
    }
    // The "(none)" stands for a clipboard without text, which keeps that apart from an empty text.
    QString clipboard() const { return toQ(fakes.clipboard.current().value_or(u"(none)")); }
};

TEST_F(LanguageMenuTest, TheChoiceShowsInTheMenuAndInTheCopiedCode) {
    EXPECT_TRUE(checked("mnuExtLangVisualBasic"));
    EXPECT_FALSE(checked("mnuExtLangLibreOffice"));
    EXPECT_EQ(find<QAction>(QStringLiteral("mnuExtLangVisualBasic"))->text(),
              QStringLiteral("&Visual Basic (VB6, VBA, VBScript)"));
    EXPECT_EQ(find<QAction>(QStringLiteral("mnuExtLangLibreOffice"))->text(),
              QStringLiteral("&LibreOffice Basic"));

    type(QStringLiteral("Save changes?"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("optIcon(2)"));
    // Makes the copied code spell the constants by name; without this click the other test gets
    // the plain number 0.
    click(QStringLiteral("optPasteSettings(1)"));

    chooseLanguage(Qt::Key_L);
    EXPECT_FALSE(checked("mnuExtLangVisualBasic"));
    EXPECT_TRUE(checked("mnuExtLangLibreOffice"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox(\"Save changes?\", MB_YESNO + MB_ICONQUESTION + "
                                          "MB_DEFBUTTON1 + MB_APPLMODAL, \"\")"));

    // Choosing the checked entry again keeps it; Reset keeps the language.
    chooseLanguage(Qt::Key_L);
    EXPECT_TRUE(checked("mnuExtLangLibreOffice"));
    // Reset does put the buttons and icon back: the next copy has vbOKOnly and no icon term, where
    // the first had MB_YESNO and MB_ICONQUESTION.
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(checked("mnuExtLangLibreOffice"));
    EXPECT_FALSE(checked("mnuExtLangVisualBasic"));

    chooseLanguage(Qt::Key_V);
    EXPECT_TRUE(checked("mnuExtLangVisualBasic"));
    EXPECT_FALSE(checked("mnuExtLangLibreOffice"));
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Hello"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(
        clipboard(),
        QStringLiteral("msgbox \"Hello\", vbOKOnly + vbDefaultButton1 + vbApplicationModal, \"\""));
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(LanguageMenuTest, AHelpFileLeftOutIsSaidInOneBoxBeforeTheConfirmation) {
    // The file is made known to the fake file system, so that no box about a missing help file
    // joins the two expected below.
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    type(QStringLiteral("Note"));
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("/doc/app.hlp"));
    click(QStringLiteral("chkAfterPaste"));
    chooseLanguage(Qt::Key_L);
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox \"Note\", 0,\"\""));
    // Stops here on any other count, since the loop indexes both calls. Their order matters: the
    // omission is told first, the confirmation second.
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    const prompts::Box expected[] = {prompts::kLibreOfficeLeftOutHelpFile, prompts::kAfterCopy};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fakes.messageBox.calls[i].prompt, expected[i].prompt) << i;
        EXPECT_EQ(fakes.messageBox.calls[i].style, expected[i].style) << i;
        EXPECT_EQ(fakes.messageBox.calls[i].title, expected[i].title) << i;
    }
}

}  // namespace
}  // namespace uitest
