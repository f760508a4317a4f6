// The Extras menu as the user works it: Alt+X, the arrow keys and Enter; its
// check items, what they do to the copied code and the preview, and what
// Reset All To Default does to them.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include "WindowFixture.h"
#include "codegen/MsgboxSetting.h"

namespace uitest {
namespace {

// The menu's commands that stand before its check items.
constexpr int kCommandsBefore = 3;

// Down presses from the ChrW item, the first check item, to style item `i`.
int downsTo(std::size_t i) { return 1 + static_cast<int>(i); }
int downsTo(std::u16string_view constant) {
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i)
        if (codegen::kStyleItems[i].name == constant) return downsTo(i);
    ADD_FAILURE() << "no style item of that name";
    return 0;
}

class ExtrasCheckItemsTest : public WindowTest {
protected:
    QMenu* extras() const { return find<QMenu>(QStringLiteral("mnuExtras")); }
    QAction* item(const char* name) const { return find<QAction>(QString::fromLatin1(name)); }

    // Alt+X, then Down `downs` times from the first check item, then Enter.
    void choose(int downs) {
        downs += kCommandsBefore;
        QMenu* menu = extras();
        press(Qt::Key_X, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        for (int i = 0; i < downs; ++i) QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    }
    // The field emptied and the text pasted in (keys cannot type every character).
    void paste(const QString& name, const QString& text) const {
        fill(name, QString());
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    QString clipboard() const { return toQ(fakes.clipboard.current().value_or(u"(none)")); }
};

TEST_F(ExtrasCheckItemsTest, StandsBetweenBugReportAndHelpWithItsItemsClear) {
    QStringList bar;
    for (QAction* action : window->menuBar()->actions()) bar << action->text();
    EXPECT_EQ(bar, (QStringList{"&Exit Program!", "B&ug Report!", "E&xtras", "&Help"}));

    QStringList items;
    for (QAction* action : extras()->actions()) {
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The Language submenu's entries are tested with the language choice.
        if (action->isSeparator() || items.size() <= kCommandsBefore || action->menu() ||
            action->text() == "Input&Box Builder")
            continue;
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
    }
    QStringList expected{"-", "Characters Outside Windows-1252 as Chr&W()", "-"};
    for (const codegen::StyleItem& item : codegen::kStyleItems)
        expected << QString::fromLatin1(item.caption.data(), static_cast<int>(item.caption.size()));
    expected << "-"
             << "&Language"
             << "-"
             << "Input&Box Builder";
    EXPECT_EQ(items.mid(kCommandsBefore), expected);
    EXPECT_EQ(expected.mid(3, 4), (QStringList{"&Help Button", "Set &Foreground",
                                               "Right-&Aligned Text", "Right-&to-Left Reading"}));
}

// Each item set from the keyboard: its check mark, and the copied code.
TEST_F(ExtrasCheckItemsTest, EachItemShapesTheCopiedCode) {
    struct Row {
        std::string name;
        int downs;
        QString message;
        QString copied;
    };
    std::vector<Row> rows = {
        {"mnuExtChrW", 0, QStringLiteral("\u4F60\u597D!"),
         QStringLiteral("msgbox ChrW(&H4F60) & ChrW(&H597D) & \"!\", 0,\"\"")}};
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i) {
        const codegen::StyleItem& styleItem = codegen::kStyleItems[i];
        rows.push_back({std::string(styleItem.menu), downsTo(i), QStringLiteral("Hi"),
                        QStringLiteral("msgbox \"Hi\", %1,\"\"").arg(styleItem.value)});
    }
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        paste(QStringLiteral("txtSetting(0)"), r.message);
        choose(r.downs);
        EXPECT_TRUE(item(r.name.c_str())->isChecked());
        press(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(clipboard(), r.copied);
        // Chosen again, it is cleared, and the copy is as it was.
        choose(r.downs);
        EXPECT_FALSE(item(r.name.c_str())->isChecked());
        press(Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(clipboard(),
                  QStringLiteral("msgbox \"") + r.message + QStringLiteral("\", 0,\"\""));
    }
}

// All four style items with constants and a Yes/No set; then Reset All To
// Default clears the style items but keeps the ChrW copy option.
TEST_F(ExtrasCheckItemsTest, ResetClearsTheStyleItemsAndKeepsTheCopyOption) {
    paste(QStringLiteral("txtSetting(0)"), QStringLiteral("\u03A9?"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("optPasteSettings(1)"));
    choose(0);
    for (std::size_t i = 0; i < codegen::kStyleItemCount; ++i) choose(downsTo(i));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(),
              QStringLiteral("msgbox(ChrW(&H3A9) & \"?\", vbYesNo + vbDefaultButton1 + "
                             "vbApplicationModal + vbMsgBoxHelpButton + vbMsgBoxSetForeground + "
                             "vbMsgBoxRight + vbMsgBoxRtlReading, \"\")"));

    click(QStringLiteral("cmdReset"));
    for (const codegen::StyleItem& styleItem : codegen::kStyleItems) {
        EXPECT_FALSE(item(std::string(styleItem.menu).c_str())->isChecked()) << styleItem.menu;
    }
    EXPECT_TRUE(item("mnuExtChrW")->isChecked());
    paste(QStringLiteral("txtSetting(0)"), QStringLiteral("\u03A9?"));
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(clipboard(), QStringLiteral("msgbox ChrW(&H3A9) & \"?\", vbOKOnly + "
                                          "vbDefaultButton1 + vbApplicationModal, \"\""));
}

// The preview gets the style with the items' flags; the Default Button trial
// box keeps the Help button, which it shows after the set's buttons.
TEST_F(ExtrasCheckItemsTest, ThePreviewAndTheTrialBoxCarryTheItems) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Save?"));
    click(QStringLiteral("optButton(4)"));
    click(QStringLiteral("optIcon(2)"));
    choose(downsTo(u"vbMsgBoxHelpButton"));
    choose(downsTo(u"vbMsgBoxRight"));
    press(Qt::Key_V, Qt::AltModifier);
    fakes.messageBox.answers.push_back(7);  // No: the second button
    click(QStringLiteral("cmdDefaultButton(2)"));
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(fakes.messageBox.calls.size(), 3u);
    EXPECT_EQ(fakes.messageBox.calls[0].style, 4 + 32 + 16384 + 524288);
    EXPECT_EQ(fakes.messageBox.calls[1].title, QStringLiteral("Default Button"));
    EXPECT_EQ(fakes.messageBox.calls[1].style, 4 + 16384 + 524288);
    EXPECT_EQ(fakes.messageBox.calls[2].style, 4 + 32 + 256 + 16384 + 524288);
}

}  // namespace
}  // namespace uitest
