// The language the code is copied for (Extras, Language): the menu's radio
// entries, the copied text, and the one box that names what LibreOffice Basic
// cannot take.

#include "PresenterFixture.h"

namespace presentertest {
namespace {

constexpr const char* kVisualBasic = "mnuExtLangVisualBasic";
constexpr const char* kLibreOffice = "mnuExtLangLibreOffice";

class LanguageTest : public PresenterTest {
protected:
    // ASSERT_TRUE inside a helper returns from the helper alone, so after a refused entry the test
    // goes on in the language it had, and the checks that follow may fail too. Look at the first
    // failure.
    void choose(const char* entry) { ASSERT_TRUE(presenter.menuClick(entry)); }
    // Both entries are looked at, so a menu with both checked, or with neither, fails as well.
    void expectChecked(bool visualBasic) {
        EXPECT_EQ(view.checked[kVisualBasic], visualBasic);
        EXPECT_EQ(view.checked[kLibreOffice], !visualBasic);
    }
    // Disk error, OK and Cancel, critical, second default, system modal, with a
    // help file that exists.
    void diskError() {
        // The same path goes into the help file field below. If the fake file system did not know
        // it, a copy for Visual Basic would first ask about a missing file and the box counts
        // would be off.
        fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
        view.texts[C::txtSetting_0] = u"Disk error";
        view.texts[C::txtSetting_1] = u"Error";
        view.texts[C::txtSetting_2] = u"/doc/app.hlp";
        view.texts[C::txtSetting_3] = u"12";
        clickOption(C::optButton_1);
        clickOption(C::optIcon_4);
        clickOption(C::optModalState_1);
        // The default button is written straight into the setting, with no option clicked for it.
        // Together with the three clicks the style is 1 + 16 + 256 + 4096 = 4369, the number in
        // the expected texts.
        setting.MsgDefaultButton = u"vbDefaultButton2";
    }
};

TEST_F(LanguageTest, VisualBasicAtStartAndExactlyOneEntryChecked) {
    expectChecked(true);
    EXPECT_EQ(presenter.language(), codegen::TargetLanguage::VisualBasic);
    choose(kLibreOffice);
    expectChecked(false);
    EXPECT_EQ(presenter.language(), codegen::TargetLanguage::LibreOfficeBasic);
    choose(kLibreOffice);  // the checked entry again changes nothing
    expectChecked(false);
    choose(kVisualBasic);
    expectChecked(true);
    EXPECT_EQ(presenter.language(), codegen::TargetLanguage::VisualBasic);
    // Changing the language is silent: it shows no box and copies nothing by itself.
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(fakes.clipboard.texts.empty());
}

TEST_F(LanguageTest, CopyCodeWritesForTheChosenLanguageInEveryCopyStyle) {
    const struct {
        const char* language;
        C copyStyle;
        // With 1 the names are joined by a bare plus sign, with 0 by one with blanks around it. No
        // name drops out in these rows, because each part of this style differs from its default.
        int omitDefault;
        std::u16string_view text;
    } rows[] = {
        {kVisualBasic, C::optPasteSettings_0, 0,
         u"msgbox(\"Disk error\", 4369,\"Error\",\"/doc/app.hlp\",12)"},
        {kLibreOffice, C::optPasteSettings_0, 0, u"msgbox(\"Disk error\", 4369,\"Error\")"},
        {kLibreOffice, C::optPasteSettings_1, 0,
         u"msgbox(\"Disk error\", MB_OKCANCEL + MB_ICONSTOP + MB_DEFBUTTON2 + MB_SYSTEMMODAL, "
         u"\"Error\")"},
        {kLibreOffice, C::optPasteSettings_1, 1,
         u"msgbox(\"Disk error\", MB_OKCANCEL+MB_ICONSTOP+MB_DEFBUTTON2+MB_SYSTEMMODAL, "
         u"\"Error\")"},
        {kVisualBasic, C::optPasteSettings_1, 1,
         u"msgbox(\"Disk error\", vbOKCancel+vbCritical+vbDefaultButton2+vbSystemModal,\"Error\", "
         u"\"/doc/app.hlp\",12)"},
    };
    diskError();
    // The rows share one presenter, and what a row chooses stays for the next. Each row therefore
    // sets the language, the copy style and the check box anew, and empties the list of boxes so
    // that it counts its own.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.language) + " " + std::string(presenter::name(r.copyStyle)));
        choose(r.language);
        clickOption(r.copyStyle);
        check(C::chkOmitDefault, r.omitDefault);
        presenter.chkOmitDefaultClick();
        fakes.messageBox.calls.clear();
        presenter.cmdPasteClick();
        EXPECT_EQ(clipboard(), r.text);
        // For LibreOffice the help file is left out, and said so; no confirmation was asked for.
        if (std::string_view(r.language) == kLibreOffice) {
            ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
            expectBox(0, prompts::kLibreOfficeLeftOutHelpFile);
        } else {
            EXPECT_TRUE(fakes.messageBox.calls.empty());
        }
    }
}

TEST_F(LanguageTest, WhatIsLeftOutIsSaidOnceBeforeTheConfirmation) {
    diskError();
    check(C::chkAfterPaste, 1);
    choose(kLibreOffice);
    presenter.cmdPasteClick();
    // The order matters as much as the count: first what was left out, then the confirmation, both
    // for a single copy.
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    expectBox(0, prompts::kLibreOfficeLeftOutHelpFile);
    expectBox(1, prompts::kAfterCopy);
    EXPECT_EQ(fakes.clipboard.texts.size(), 1u);

    // Nothing left out: only the confirmation.
    view.texts[C::txtSetting_2] = u"";
    fakes.messageBox.calls.clear();
    presenter.cmdPasteClick();
    // The help context field still holds 12. Without a help file it is neither copied nor reported
    // as left out.
    EXPECT_EQ(clipboard(), u"msgbox(\"Disk error\", 4369,\"Error\")");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kAfterCopy);
}

// The copy for LibreOffice Basic names no help file, so a missing one is not
// asked about; the preview, which offers the help, still asks.
TEST_F(LanguageTest, AHelpFileLeftOutOfTheCopyIsNotLookedFor) {
    diskError();
    // This path was not added to the fake files, so looking for it would bring up the missing file
    // box. The single box expected below shows that the copy did not look.
    view.texts[C::txtSetting_2] = u"/nowhere/app.hlp";
    choose(kLibreOffice);
    presenter.cmdPasteClick();
    EXPECT_EQ(clipboard(), u"msgbox(\"Disk error\", 4369,\"Error\")");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kLibreOfficeLeftOutHelpFile);

    fakes.messageBox.calls.clear();
    fakes.messageBox.answers = {platform::vbNo};
    presenter.cmdShowClick();
    // Only the first box is checked, not the count, since the preview may go on to show more after
    // the No.
    ASSERT_FALSE(fakes.messageBox.calls.empty());
    expectBox(0, prompts::kHelpFileMissing);

    // For VB the copy names it, and asks.
    choose(kVisualBasic);
    fakes.messageBox.calls.clear();
    // The answer is queued again because the preview may have used up the one before.
    fakes.messageBox.answers = {platform::vbNo};
    presenter.cmdPasteClick();
    ASSERT_FALSE(fakes.messageBox.calls.empty());
    expectBox(0, prompts::kHelpFileMissing);
}

TEST_F(LanguageTest, AutoCopyOnMinimisingWritesForTheLanguageAndSaysWhatItLeftOut) {
    diskError();
    choose(kLibreOffice);
    check(C::chkAutoPaste, 1);
    // True stands for the window being minimised. With the automatic copy on, this gives the same
    // text and the same box as the copy button does.
    presenter.FormResize(true);
    EXPECT_EQ(clipboard(), u"msgbox(\"Disk error\", 4369,\"Error\")");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kLibreOfficeLeftOutHelpFile);
}

TEST_F(LanguageTest, TheAnswerSkeletonsTestLibreOfficesAnswerNames) {
    diskError();
    // The confirmation is switched on to show that the skeletons report as a plain copy does,
    // which makes two boxes for each command.
    check(C::chkAfterPaste, 1);
    choose(kLibreOffice);
    // The names tested come from the button set. For OK and Cancel, Select Case gets one Case for
    // each, while If tests the first button, IDOK, and leaves Cancel to Else.
    const struct {
        const char* command;
        std::u16string_view text;
    } rows[] = {
        {"mnuExtCopyIfThen",
         u"If msgbox(\"Disk error\", 4369,\"Error\") = IDOK Then\r\n\r\nElse\r\n\r\nEnd If"},
        {"mnuExtCopySelectCase",
         u"Select Case msgbox(\"Disk error\", 4369,\"Error\")\r\n    Case IDOK\r\n\r\n    Case "
         u"IDCANCEL\r\n\r\nEnd Select"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.command);
        fakes.messageBox.calls.clear();
        ASSERT_TRUE(presenter.menuClick(r.command));
        EXPECT_EQ(clipboard(), r.text);
        ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
        expectBox(0, prompts::kLibreOfficeLeftOutHelpFile);
        expectBox(1, prompts::kAfterCopy);
    }
}

TEST_F(LanguageTest, ResetLeavesTheLanguageAsItIs) {
    choose(kLibreOffice);
    view.texts[C::txtSetting_0] = u"Save changes?";
    clickOption(C::optButton_4);
    // Copying by name is chosen before the Reset, and the text below still has names rather than a
    // number: the copy style outlives a Reset just as the language does.
    clickOption(C::optPasteSettings_1);
    presenter.cmdResetClick();
    expectChecked(false);
    view.texts[C::txtSetting_0] = u"Hello";
    presenter.cmdPasteClick();
    // The prompt and the buttons are back at their start, so the style is all defaults, and each
    // is still written out by name. With OK alone there is no answer to use, and the call is a
    // statement without parentheses, unlike the OK and Cancel texts above.
    EXPECT_EQ(clipboard(), u"msgbox \"Hello\", MB_OK + MB_DEFBUTTON1 + MB_APPLMODAL, \"\"");
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

}  // namespace
}  // namespace presentertest
