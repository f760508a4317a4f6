// Read Call and paste with texts built to hurt: a call whose text grows past
// the reader's limit is refused with the place it grew, and nothing changes;
// a message of one long run of characters is put into the field whole, and
// the field wraps it anywhere (laid out word by word, such a run held the
// window up with the square of its length).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextOption>

#include "QtText.h"
#include "WindowFixture.h"

namespace {

using uitest::press;

class ReadCallHostileTest : public uitest::WindowTest {
protected:
    void readCall(const std::u16string& copied) {
        fakes.clipboard.setText(copied);
        auto* menu = find<QMenu>(QStringLiteral("mnuExtras"));
        ASSERT_NE(menu, nullptr);
        press(Qt::Key_X, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
        QTest::keyClick(menu, Qt::Key_R);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 5000));
    }
    QPlainTextEdit* message() const { return find<QPlainTextEdit>(QStringLiteral("txtSetting(0)")); }
};

TEST_F(ReadCallHostileTest, ATextGrownPastTheLimitIsRefusedAndNothingChanges) {
    fill(QStringLiteral("txtSetting(0)"), QStringLiteral("Mine"));
    const codegen::MsgboxSetting before = setting;
    std::u16string doubling = u"msg = \"ab\"\r\n";
    for (int i = 0; i < 40; ++i) doubling += u"msg = msg & msg\r\n";
    readCall(doubling + u"MsgBox msg");
    ASSERT_EQ(fakes.messageBox.calls.size(), 1u);
    EXPECT_EQ(fakes.messageBox.calls[0].prompt,
              u"Not understood at line 21, column 13: msg (the text grows past 1048576 "
              u"characters)");
    EXPECT_EQ(fakes.messageBox.calls[0].title, u"Read Call");
    EXPECT_EQ(message()->toPlainText(), QStringLiteral("Mine"));
    EXPECT_EQ(setting, before);
}

TEST_F(ReadCallHostileTest, AMessageOfOneLongRunIsShownWholeAndWrappedAnywhere) {
    const QString run(1 << 20, QLatin1Char('m'));
    readCall(u"MsgBox \"" + run.toStdU16String() + u"\"");
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_EQ(message()->toPlainText(), run);
    EXPECT_EQ(message()->wordWrapMode(), QTextOption::WrapAnywhere);
    message()->viewport()->repaint();

    // A call of ordinary words wraps at their ends again.
    readCall(u"MsgBox \"Save the changes you made to the document before closing it?\"");
    EXPECT_EQ(message()->toPlainText(),
              QStringLiteral("Save the changes you made to the document before closing it?"));
    EXPECT_EQ(message()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // A long run pasted after the words is wrapped anywhere too.
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('x')));
    message()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return message()->hasFocus(); }, 5000));
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(message()->toPlainText().endsWith(QString(5000, QLatin1Char('x'))));
    EXPECT_EQ(message()->wordWrapMode(), QTextOption::WrapAnywhere);
}

}  // namespace
