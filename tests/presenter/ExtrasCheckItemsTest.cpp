// The Extras menu's check items on the presenter alone: each turns its
// option on and off, shows it on the window, and reaches the copied code;
// Reset All To Default clears the style items.

#include "PresenterFixture.h"

namespace presentertest {
namespace {

TEST_F(PresenterTest, ExtrasItemsTurnTheirOptionsOnAndOff) {
    struct Row {
        std::string item;
        std::int16_t codegen::MsgboxSetting::*option;
        std::u16string copied;
    };
    std::vector<Row> rows = {{"mnuExtChrW", &codegen::MsgboxSetting::ChrWOutside,
                              u"msgbox(\"Hi \" & ChrW(&H3A9), 4,\"\")"}};
    // Each style item: a Yes/No box's 4 and its value.
    for (const codegen::StyleItem& item : codegen::kStyleItems) {
        const std::string style = std::to_string(4 + item.value);
        rows.push_back(
            {std::string(item.menu), item.member,
             u"msgbox(\"Hi \u03A9\", " + std::u16string(style.begin(), style.end()) + u",\"\")"});
    }
    view.texts[C::txtSetting_0] = u"Hi \u03A9";
    clickOption(C::optButton_4);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_FALSE(view.checked[r.item]);
        const codegen::MsgboxSetting before = setting;
        ASSERT_TRUE(presenter.menuClick(r.item));
        EXPECT_TRUE(view.checked[r.item]);
        EXPECT_EQ(setting.*r.option, codegen::kTrue);
        // That option alone.
        codegen::MsgboxSetting others = setting;
        others.*r.option = before.*r.option;
        EXPECT_EQ(others, before);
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
    for (const codegen::StyleItem& item : codegen::kStyleItems) {
        EXPECT_FALSE(view.checked[std::string(item.menu)]) << item.menu;
        EXPECT_EQ(setting.*item.member, codegen::kFalse) << item.menu;
    }
}

}  // namespace
}  // namespace presentertest
