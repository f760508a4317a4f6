// Copies offered to a copy target before the clipboard, as an edit of a call
// in the user's code takes them: a copy taken closes the window and leaves the
// clipboard alone; one declined goes to the clipboard as it always does.

#include <optional>

#include "PresenterFixture.h"
#include "codegen/CallReader.h"
#include "presenter/CopyTarget.h"

namespace presentertest {
namespace {

// Keeps a copy of what it was offered and answers with take, where true means the copy is taken
// and the clipboard must stay untouched. The setting arrives by reference, so the parts to check
// are copied out during the call; the braces fill Offer in the order its fields are declared.
class RecordingTarget : public presenter::CopyTarget {
public:
    bool takeCopy(const codegen::MsgboxSetting& s, codegen::TargetLanguage language,
                  std::optional<codegen::AnswerForm> answer) override {
        offers.push_back({s.MsgPrompt, s.MsgButtons, language, answer});
        return take;
    }
    struct Offer {
        std::u16string prompt;
        std::u16string buttons;
        codegen::TargetLanguage language;
        // Empty for a plain Copy Code, set when the call is to be wrapped in a skeleton such as If
        // ... Then.
        std::optional<codegen::AnswerForm> answer;
    };
    std::vector<Offer> offers;
    bool take = true;
};

class CopyTargetTest : public PresenterTest {
protected:
    // The confirmation is switched on and the clipboard filled beforehand, so that a confirmation
    // shown or a clipboard changed by a taken copy would be noticed.
    void SetUp() override {
        PresenterTest::SetUp();
        presenter.setCopyTarget(&target);
        check(C::chkAfterPaste, 1);
        enter(0, u"Save?");
        clickOption(C::optButton_4);
        ASSERT_TRUE(fakes.clipboard.setText(u"what another program copied"));
    }
    RecordingTarget target;
};

TEST_F(CopyTargetTest, EveryWayOfCopyCodeIsTakenAndClosesTheWindow) {
    struct Way {
        const char* name;
        void (*run)(presenter::BuilderPresenter&);
    };
    const Way ways[] = {
        {"Copy Code", [](presenter::BuilderPresenter& p) { p.cmdPasteClick(); }},
        {"Esc", [](presenter::BuilderPresenter& p) { p.FormKeyDown(presenter::vbKeyEscape, 0); }},
        {"minimising", [](presenter::BuilderPresenter& p) { p.FormResize(true); }},
    };
    check(C::chkESCMinimize, 1);
    check(C::chkAutoPaste, 1);
    for (const Way& way : ways) {
        // Offers and closings are counted afresh for each way, so one way must make exactly one
        // offer and close once. The boxes are not cleared, and so have to stay empty through all
        // three rounds.
        target.offers.clear();
        view.closed = 0;
        way.run(presenter);
        ASSERT_EQ(target.offers.size(), 1u) << way.name;
        EXPECT_EQ(target.offers[0].prompt, u"Save?") << way.name;
        EXPECT_EQ(target.offers[0].buttons, u"vbYesNo") << way.name;
        EXPECT_FALSE(target.offers[0].answer) << way.name;
        EXPECT_EQ(view.closed, 1) << way.name;
        // No confirmation of a copy to the clipboard, which did not happen.
        EXPECT_TRUE(fakes.messageBox.calls.empty()) << way.name;
        EXPECT_TRUE(view.announcements.empty()) << way.name;
        EXPECT_EQ(clipboard(), u"what another program copied") << way.name;
    }
}

// Declining hands the same copy on to the clipboard, with its usual confirmation. The style is 4,
// vbYesNo, and the skeleton tests for the first button of that set.
TEST_F(CopyTargetTest, ASkeletonDeclinedGoesToTheClipboardAndTheWindowStays) {
    target.take = false;
    presenter.menuClick("mnuExtCopyIfThen");
    ASSERT_EQ(target.offers.size(), 1u);
    EXPECT_EQ(target.offers[0].answer, codegen::AnswerForm::IfThen);
    EXPECT_EQ(clipboard(), u"If msgbox(\"Save?\", 4,\"\") = vbYes Then\r\n\r\nElse\r\n\r\nEnd If");
    EXPECT_EQ(view.closed, 0);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kAfterCopy);
}

// The file is checked before the target is asked. Yes stops the command there, and the window
// stays open so that the name can be corrected.
TEST_F(CopyTargetTest, AHelpFileToLookForFirstStopsTheCopyBeforeItIsOffered) {
    enter(2, u"/nowhere/app.hlp");
    fakes.messageBox.answers.push_back(platform::vbYes);
    presenter.cmdPasteClick();
    EXPECT_TRUE(target.offers.empty());
    EXPECT_EQ(view.closed, 0);
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    expectBox(0, prompts::kHelpFileMissing);
}

TEST_F(CopyTargetTest, WhatLibreOfficeLeavesOutIsStillSaidBeforeTheWindowCloses) {
    fakes.files.addFile(u"/doc/app.hlp", u"app.hlp");
    enter(2, u"/doc/app.hlp");
    presenter.menuClick("mnuExtLangLibreOffice");
    presenter.cmdPasteClick();
    ASSERT_EQ(target.offers.size(), 1u);
    EXPECT_EQ(target.offers[0].language, codegen::TargetLanguage::LibreOfficeBasic);
    // Guards the next line: with no boxes, size() - 1 would wrap round to a huge unsigned index.
    ASSERT_FALSE(fakes.messageBox.calls.empty());
    expectBox(fakes.messageBox.calls.size() - 1, prompts::kLibreOfficeLeftOutHelpFile);
    EXPECT_EQ(view.closed, 1);
}

TEST_F(CopyTargetTest, ShowCallSetsTheWindowAsReadCallDoes) {
    // std::get throws if the text could not be read as a call, which fails the test. The option
    // numbers checked below are control indexes, not style values: vbCritical is 16 in a style but
    // optIcon 4 in the window.
    const auto read = codegen::ReadMsgboxCall(u"x = MsgBox(\"Quit?\", vbOKCancel Or vbCritical, \"Bye\")");
    presenter.ShowCall(std::get<codegen::CallReading>(read));
    EXPECT_EQ(view.texts[C::txtSetting_0], u"Quit?");
    EXPECT_EQ(view.texts[C::txtSetting_1], u"Bye");
    EXPECT_EQ(view.selected["optButton"], 1);
    EXPECT_EQ(view.selected["optIcon"], 4);
    EXPECT_EQ(setting.MsgButtons, u"vbOKCancel");
    EXPECT_EQ(view.focusMoves.back(), C::txtSetting_0);
    EXPECT_TRUE(fakes.messageBox.calls.empty());
}

}  // namespace
}  // namespace presentertest
