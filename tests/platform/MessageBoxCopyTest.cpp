#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QShortcut>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>

#include "FakeServices.h"
#include "ModalAnswer.h"
#include "QtText.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"

// Ctrl+C and Ctrl+Insert on the real message box, as the user presses them.
namespace {

using testing_support::ModalAnswer;

QAbstractButton* buttonCaptioned(platform::MessageBoxWindow& box, const QString& caption) {
    for (QAbstractButton* button : box.buttons())
        if (QString(button->text()).remove(QLatin1Char('&')) == caption) return button;
    return nullptr;
}

// Counts the copy keys that reach the program's own handlers: an earlier
// filter on the application (as the builder window's key preview is) and a
// shortcut of the whole program.
class OtherHandlers : public QObject {
public:
    OtherHandlers() {
        qApp->installEventFilter(this);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}) {
            auto* shortcut = new QShortcut(keys, &m_window);
            shortcut->setContext(Qt::ApplicationShortcut);
            connect(shortcut, &QShortcut::activated, this, [this] { ++shortcuts; });
        }
    }
    ~OtherHandlers() override { qApp->removeEventFilter(this); }
    OtherHandlers(const OtherHandlers&) = delete;
    OtherHandlers& operator=(const OtherHandlers&) = delete;

    int keyPresses = 0;
    int shortcuts = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_C || key == Qt::Key_Insert) ++keyPresses;
        }
        return false;
    }

private:
    QWidget m_window;
};

const std::u16string kRule = u"---------------------------\r\n";

struct CopyCase {
    const char* name;
    std::u16string prompt;
    int style;
    std::optional<std::u16string> title;
    std::u16string helpFile;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::u16string copied;  // empty: nothing is copied
    QString answer;         // the button clicked afterwards
    int code;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxCopyTest : public ::testing::TestWithParam<CopyCase> {
protected:
    fakes::FakeHelpViewer help;
    fakes::FakeClipboard clipboard;
    platform::QtMessageBoxService service{help, clipboard};
};

// The box's text goes to the clipboard; the box stays open, no button is
// pressed and no help opens; the key goes no further; the box then answers
// the button the user clicks.
TEST_P(MessageBoxCopyTest, CopiesTheBoxsTextAndStaysOpen) {
    const CopyCase& c = GetParam();
    OtherHandlers others;
    bool openAfterKey = false;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
        // Through the window, as the windowing system delivers a key, so that
        // the program's shortcuts are tried as for a real key.
        QTest::keyClick(box.windowHandle(), c.key, c.modifiers);
        openAfterKey = box.isVisible();
        QAbstractButton* button = buttonCaptioned(box, c.answer);
        ASSERT_NE(button, nullptr) << c.answer.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    const int code = service.show(c.prompt, c.style, c.title, c.helpFile, 12);

    EXPECT_TRUE(openAfterKey);
    EXPECT_EQ(code, c.code);
    if (c.copied.empty()) {
        EXPECT_TRUE(clipboard.texts.empty());
        return;
    }
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(toQ(clipboard.texts[0]), toQ(c.copied));
    EXPECT_TRUE(help.calls.empty());
    EXPECT_EQ(others.keyPresses, 0);
    EXPECT_EQ(others.shortcuts, 0);
}

const std::u16string kThreeButtons = kRule + u"Unsaved Work\r\n" + kRule +
                                     u"Save the changes?\r\nThey are lost otherwise.\r\n"
                                     u"\r\nReally.\r\n" +
                                     kRule + u"Yes   No   Cancel   Help   \r\n" + kRule;

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxCopyTest,
    ::testing::Values(
        // Line breaks of every kind in the prompt, each one CR LF in the copy.
        CopyCase{"three buttons, a title, help, Ctrl+C",
                 u"Save the changes?\r\nThey are lost otherwise.\r\rReally.", 3 + 32 + 256 + 16384,
                 u"Unsaved Work", u"/opt/app/app.hlp", Qt::Key_C, Qt::ControlModifier,
                 kThreeButtons, "No", platform::vbNo},
        CopyCase{"three buttons, a title, help, Ctrl+Insert",
                 u"Save the changes?\r\nThey are lost otherwise.\n\nReally.", 3 + 32 + 256 + 16384,
                 u"Unsaved Work", u"/opt/app/app.hlp", Qt::Key_Insert, Qt::ControlModifier,
                 kThreeButtons, "Cancel", platform::vbCancel},
        // Access-key marks are left out of the captions, not out of the prompt.
        CopyCase{"abort, retry, ignore", u"Disk &1 not ready   ", 2 + 16, u"R&W", u"", Qt::Key_C,
                 Qt::ControlModifier,
                 kRule + u"R&W\r\n" + kRule + u"Disk &1 not ready   \r\n" + kRule +
                     u"Abort   Retry   Ignore   \r\n" + kRule,
                 "Retry", platform::vbRetry},
        CopyCase{"no title: the application's", u"Done", 0, std::nullopt, u"", Qt::Key_C,
                 Qt::ControlModifier,
                 kRule + u"VB Alertsmith\r\n" + kRule + u"Done\r\n" + kRule + u"OK   \r\n" + kRule,
                 "OK", platform::vbOK},
        CopyCase{"Ctrl+Shift+C copies nothing", u"Done", 1, u"Keys", u"", Qt::Key_C,
                 Qt::ControlModifier | Qt::ShiftModifier, u"", "OK", platform::vbOK}));

}  // namespace
