// The Extras menu's check items on the presenter alone: each turns its
// option on and off, shows it on the window, and reaches the copied code;
// Reset All To Default clears the style items.

#include "PresenterFixture.h"

namespace presentertest {
namespace {

TEST_F(PresenterTest, ExtrasItemsTurnTheirOptionsOnAndOff) {
    const struct {
        const char* item;
        std::int16_t codegen::MsgboxSetting::*option;
        std::u16string copied;
    } rows[] = {
        {"mnuExtChrW", &codegen::MsgboxSetting::ChrWOutside,
         u"msgbox(\"Hi \" & ChrW(&H3A9), 4,\"\")"},
        {"mnuExtHelpButton", &codegen::MsgboxSetting::MsgHelpButton,
         u"msgbox(\"Hi \u03A9\", 16388,\"\")"},
        {"mnuExtSetForeground", &codegen::MsgboxSetting::MsgSetForeground,
         u"msgbox(\"Hi \u03A9\", 65540,\"\")"},
        {"mnuExtRight", &codegen::MsgboxSetting::MsgRight, u"msgbox(\"Hi \u03A9\", 524292,\"\")"},
        {"mnuExtRtlReading", &codegen::MsgboxSetting::MsgRtlReading,
         u"msgbox(\"Hi \u03A9\", 1048580,\"\")"},
    };
    view.texts["txtSetting(0)"] = u"Hi \u03A9";
    clickOption("optButton(4)");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_FALSE(view.checked[r.item]);
        ASSERT_TRUE(presenter.menuClick(r.item));
        EXPECT_TRUE(view.checked[r.item]);
        EXPECT_EQ(setting.*r.option, codegen::kTrue);
        presenter.cmdPasteClick();
        EXPECT_EQ(clipboard(), r.copied);
        presenter.menuClick(r.item);
        EXPECT_FALSE(view.checked[r.item]);
        EXPECT_EQ(setting.*r.option, codegen::kFalse);
    }

    for (const auto& r : rows) presenter.menuClick(r.item);
    presenter.cmdResetClick();
    EXPECT_EQ(codegen::GetMsgboxParameter(setting), 0);
    EXPECT_TRUE(view.checked["mnuExtChrW"]);
    EXPECT_EQ(setting.ChrWOutside, codegen::kTrue);
    for (const char* item :
         {"mnuExtHelpButton", "mnuExtSetForeground", "mnuExtRight", "mnuExtRtlReading"}) {
        EXPECT_FALSE(view.checked[item]) << item;
    }
}

}  // namespace
}  // namespace presentertest
