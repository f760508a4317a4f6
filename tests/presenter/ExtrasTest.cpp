// The Extras menu's commands on the presenter: what Read Call from Clipboard
// sets on every control and in the setting, what it leaves alone, and the
// copies inside If ... Then and Select Case.

#include "PresenterFixture.h"
#include "codegen/CallReader.h"

namespace presentertest {
namespace {

TEST_F(PresenterTest, ReadCallSetsEveryControlAndTheSettingAndKeepsTheCopyStyle) {
    clickOption(C::optPasteSettings_1);
    fakes.clipboard.setText(
        u"Select Case MsgBox(\"Quit?\" & vbLf & \"Now\", vbYesNoCancel Or vbQuestion Or "
        u"vbDefaultButton3 Or vbSystemModal, \"Bye\", \"/doc/app.hlp\", 40)");
    ASSERT_TRUE(presenter.menuClick("mnuExtReadCall"));
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_EQ(view.texts[C::txtSetting_0], u"Quit?\r\nNow");
    EXPECT_EQ(view.texts[C::txtSetting_1], u"Bye");
    EXPECT_EQ(view.texts[C::txtSetting_2], u"/doc/app.hlp");
    EXPECT_EQ(view.texts[C::txtSetting_3], u"40");
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(
        view.selected,
        (std::map<std::string, int>{
            {"optIcon", 2}, {"optButton", 3}, {"optModalState", 1}, {"optPasteSettings", 1}}));
    EXPECT_EQ(view.focusMoves, std::vector<C>{C::txtSetting_0});
    EXPECT_EQ(setting.MsgButtons, u"vbYesNoCancel");
    EXPECT_EQ(setting.MsgIcon, u"vbQuestion");
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton3");
    EXPECT_EQ(setting.MsgModal, u"vbSystemModal");
    EXPECT_EQ(setting.MsgPrompt, u"Quit?\r\nNow");
    EXPECT_EQ(setting.MsgTitle, u"Bye");
    EXPECT_EQ(setting.MsgHelpFile, u"/doc/app.hlp");
    EXPECT_EQ(setting.MsgHelpContext, 40);
    EXPECT_EQ(setting.CopyNumber, codegen::kFalse);
    for (const codegen::StyleItem& item : codegen::kStyleItems)
        EXPECT_FALSE(view.checked[std::string(item.menu)]) << item.menu;

    // The style flags a call names are ticked in the menu, the rest cleared.
    fakes.clipboard.setText(
        u"MsgBox \"a\", vbMsgBoxHelpButton Or vbMsgBoxRight Or vbDefaultButton4");
    presenter.menuClick("mnuExtReadCall");
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    for (const codegen::StyleItem& item : codegen::kStyleItems) {
        const bool named = item.name == u"vbMsgBoxHelpButton" || item.name == u"vbMsgBoxRight";
        EXPECT_EQ(view.checked[std::string(item.menu)], named) << item.menu;
        EXPECT_EQ(setting.*item.member, named ? codegen::kTrue : codegen::kFalse) << item.menu;
    }
    EXPECT_EQ(setting.MsgHelpButton, codegen::kTrue);
    EXPECT_EQ(setting.MsgRight, codegen::kTrue);
    EXPECT_EQ(setting.MsgSetForeground, codegen::kFalse);
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton4");

    // A plainer call next: the parts it leaves out go back to their defaults.
    fakes.clipboard.setText(u"MsgBox \"Hi\"");
    presenter.menuClick("mnuExtReadCall");
    EXPECT_EQ(view.texts[C::txtSetting_2], u"");
    EXPECT_EQ(view.texts[C::txtSetting_3], u"0");
    EXPECT_FALSE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(view.selected["optIcon"], 0);
    EXPECT_EQ(view.selected["optButton"], 0);
    EXPECT_EQ(view.selected["optModalState"], 0);
    EXPECT_EQ(setting.MsgDefaultButton, u"vbDefaultButton1");
    EXPECT_EQ(setting.MsgHelpContext, 0);
}

// A link (the web page's address) sets the box as Read Call does, and the
// copy style a call leaves alone; the focus stays where the user has it.
TEST_F(PresenterTest, ShowLinkSetsTheBoxAndTheCopyStyleAndLeavesTheFocus) {
    codegen::CallReading box;
    box.setting = setting;
    box.setting.MsgPrompt = u"Quit?";
    box.setting.MsgButtons = u"vbYesNoCancel";
    box.setting.MsgDefaultButton = u"vbDefaultButton4";
    box.setting.MsgHelpButton = codegen::kTrue;
    box.setting.MsgHelpFile = u"/doc/app.hlp";
    box.helpContextText = u"12x";
    presenter.ShowLink(box, {true, true, true, codegen::TargetLanguage::LibreOfficeBasic});
    EXPECT_EQ(view.texts[C::txtSetting_0], u"Quit?");
    EXPECT_EQ(view.texts[C::txtSetting_3], u"12x");
    EXPECT_TRUE(view.enabled[C::txtSetting_3]);
    EXPECT_EQ(view.selected["optButton"], 3);
    EXPECT_EQ(view.selected["optPasteSettings"], 1);
    EXPECT_EQ(view.values[C::chkOmitDefault], 1);
    EXPECT_TRUE(view.enabled[C::chkOmitDefault]);
    EXPECT_TRUE(view.checked["mnuExtChrW"]);
    EXPECT_TRUE(view.checked["mnuExtHelpButton"]);
    EXPECT_TRUE(view.checked["mnuExtLangLibreOffice"]);
    EXPECT_FALSE(view.checked["mnuExtLangVisualBasic"]);
    EXPECT_EQ(setting.MsgButtons, u"vbYesNoCancel");
    EXPECT_EQ(setting.MsgHelpButton, codegen::kTrue);
    EXPECT_EQ(setting.ChrWOutside, codegen::kTrue);
    EXPECT_EQ(setting.CopyNumber, codegen::kFalse);
    EXPECT_EQ(setting.OmitDefault, codegen::kTrue);
    EXPECT_EQ(presenter.language(), codegen::TargetLanguage::LibreOfficeBasic);
    // The fourth button of Yes, No, Cancel is the Help button the link adds.
    const std::u16string& described = view.descriptions[C::cmdDefaultButton_2];
    EXPECT_TRUE(described.ends_with(u"Help")) << std::string(described.begin(), described.end());
    EXPECT_TRUE(view.focusMoves.empty());
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

TEST_F(PresenterTest, ReadCallThatIsNotUnderstoodOrNotHandedOverTouchesNothing) {
    enter(0, u"Mine");
    clickOption(C::optButton_4);
    const auto texts = view.texts;
    const auto enabled = view.enabled;
    const auto selected = view.selected;
    const codegen::MsgboxSetting settingBefore = setting;
    fakes.clipboard.setText(u"MsgBox \"a\", vbYesNo + vbFoo");
    presenter.menuClick("mnuExtReadCall");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, {u"Not understood at line 1, column 23: vbFoo", 48, u"Read Call"});

    // Where the text is asked of the user, who cancels: no call was given, so
    // none is said not to be understood.
    fakes.clipboard.setText(u"MsgBox \"Not asked for\"");
    fakes.clipboard.declinesToHandOver = true;
    presenter.menuClick("mnuExtReadCall");
    EXPECT_EQ(fakes.messageBox.calls.size(), 1u);

    EXPECT_EQ(view.texts, texts);
    EXPECT_EQ(view.enabled, enabled);
    EXPECT_EQ(view.selected, selected);
    EXPECT_TRUE(view.focusMoves.empty());
    EXPECT_EQ(setting, settingBefore);
}

TEST_F(PresenterTest, CopyAsIfThenAndSelectCaseGoThroughCopyCodesSteps) {
    enter(0, u"Go on?");
    clickOption(C::optButton_1);
    presenter.menuClick("mnuExtCopyIfThen");
    EXPECT_EQ(clipboard(), u"If msgbox(\"Go on?\", 1,\"\") = vbOK Then\r\n\r\nElse\r\n\r\nEnd If");
    presenter.menuClick("mnuExtCopySelectCase");
    EXPECT_EQ(
        clipboard(),
        u"Select Case msgbox(\"Go on?\", 1,\"\")\r\n    Case vbOK\r\n\r\n    Case vbCancel\r\n"
        u"\r\nEnd Select");
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    // The field is read again, as Copy Code reads it, and the copy confirmed.
    view.texts[C::txtSetting_0] = u"Changed";
    check(C::chkAfterPaste, 1);
    presenter.menuClick("mnuExtCopyIfThen");
    EXPECT_EQ(clipboard(), u"If msgbox(\"Changed\", 1,\"\") = vbOK Then\r\n\r\nElse\r\n\r\nEnd If");
    expectBox(0, prompts::kAfterCopy);
}

}  // namespace
}  // namespace presentertest
