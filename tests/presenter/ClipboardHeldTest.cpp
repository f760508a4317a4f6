// Every way of copying while another program holds the clipboard: one box
// says the code was not copied, in place of the confirmation; the clipboard
// keeps what it had, and the window and the setting stay as the user left them.
// A screen reader is told the outcome of every copy, after any box: the code
// copied, or that it was not.

#include "PresenterFixture.h"
#include "presenter/Keys.h"

namespace presentertest {
namespace {

// The call Copy Code copies of the box the fixture builds.
const std::u16string kCall =
    u"msgbox(\"Save?\", vbYesNo + vbQuestion + vbDefaultButton1 + vbApplicationModal,"
    u"\"Editor\", \"/doc/app.hlp\",12)";

struct CopyPath {
    const char* name;
    void (*run)(presenter::BuilderPresenter&);
    std::u16string copied;  // once the clipboard is free again
};

const CopyPath kCopyPaths[] = {
    {"Copy Code", [](presenter::BuilderPresenter& p) { p.cmdPasteClick(); }, kCall},
    {"minimising with auto-copy", [](presenter::BuilderPresenter& p) { p.FormResize(true); },
     kCall},
    {"Esc", [](presenter::BuilderPresenter& p) { p.FormKeyDown(presenter::vbKeyEscape, 0); },
     kCall},
    {"Copy as If ... Then", [](presenter::BuilderPresenter& p) { p.menuClick("mnuExtCopyIfThen"); },
     u"If " + kCall + u" = vbYes Then\r\n\r\nElse\r\n\r\nEnd If"},
    {"Copy as Select Case",
     [](presenter::BuilderPresenter& p) { p.menuClick("mnuExtCopySelectCase"); },
     u"Select Case " + kCall + u"\r\n    Case vbYes\r\n\r\n    Case vbNo\r\n\r\nEnd Select"},
};

class ClipboardHeldTest : public PresenterTest {
protected:
    void SetUp() override {
        PresenterTest::SetUp();
        fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
        enter(0, u"Save?");
        enter(1, u"Editor");
        enter(2, u"/doc/app.hlp");
        enter(3, u"12");
        clickOption(C::optButton_4);
        clickOption(C::optIcon_2);
        clickOption(C::optPasteSettings_1);
        check(C::chkESCMinimize, 1);
        check(C::chkAutoPaste, 1);
        ASSERT_TRUE(fakes.clipboard.setText(u"what another program copied"));
    }
};

TEST_F(ClipboardHeldTest, EachCopySaysItWasNotCopiedInsteadOfConfirmingAndChangesNothing) {
    for (const CopyPath& path : kCopyPaths) {
        for (const int confirm : {1, 0}) {
            SCOPED_TRACE(std::string(path.name) + (confirm ? ", confirmation set" : ""));
            fakes.messageBox.calls.clear();
            view.announcements.clear();
            check(C::chkAfterPaste, confirm);
            const auto texts = view.texts;
            const auto enabled = view.enabled;
            const auto selected = view.selected;
            const auto values = view.values;
            const codegen::MsgboxSetting before = setting;

            fakes.clipboard.held = true;
            path.run(presenter);
            ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
            expectBox(0, prompts::kNotCopied);
            EXPECT_EQ(fakes.messageBox.calls[0].helpFile, u"");
            EXPECT_EQ(fakes.messageBox.calls[0].helpContext, 0);
            EXPECT_EQ(clipboard(), u"what another program copied");
            EXPECT_EQ(view.texts, texts);
            EXPECT_EQ(view.enabled, enabled);
            EXPECT_EQ(view.selected, selected);
            EXPECT_EQ(view.values, values);
            EXPECT_EQ(setting, before);
            EXPECT_TRUE(view.focusMoves.empty());
            EXPECT_EQ(view.announcements, std::vector<std::u16string>{u"Code not copied."});

            // Tried again once the other program has let go: copied, and
            // confirmed only when asked.
            fakes.messageBox.calls.clear();
            view.announcements.clear();
            fakes.clipboard.held = false;
            path.run(presenter);
            EXPECT_EQ(clipboard(), path.copied);
            EXPECT_EQ(view.announcements,
                      std::vector<std::u16string>{u"Code copied: " + path.copied});
            if (confirm) {
                ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
                expectBox(0, prompts::kAfterCopy);
            } else {
                EXPECT_TRUE(fakes.messageBox.calls.empty());
            }
            ASSERT_TRUE(fakes.clipboard.setText(u"what another program copied"));
        }
    }
}

// What LibreOffice Basic leaves out is said only of a copy that was made.
TEST_F(ClipboardHeldTest, ACopyForLibreOfficeThatWasNotMadeSaysOnlyThat) {
    presenter.mnuExtLangLibreOfficeClick();
    check(C::chkAfterPaste, 1);
    fakes.clipboard.held = true;
    presenter.cmdPasteClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kNotCopied);
    EXPECT_EQ(clipboard(), u"what another program copied");
}

// A refused help context is still reported first, as Copy Code always does;
// the clipboard's refusal follows it.
TEST_F(ClipboardHeldTest, ARefusedContextIsReportedBeforeTheClipboardsRefusal) {
    view.texts[C::txtSetting_3] = u"40000";
    fakes.clipboard.held = true;
    presenter.cmdPasteClick();
    ASSERT_EQ(fakes.messageBox.calls.size(), 2u);
    expectBox(0, prompts::kInvalidHelpContext);
    expectBox(1, prompts::kNotCopied);
    EXPECT_EQ(setting.MsgHelpContext, 12);
    EXPECT_EQ(view.texts[C::txtSetting_3], u"40000");
}

}  // namespace
}  // namespace presentertest
