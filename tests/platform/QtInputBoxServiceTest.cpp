// The Qt input box, opened through its service and answered with keys and
// clicks as a user answers it: what it shows, what it gives back, where it
// stands, and its Help.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeServices.h"
#include "ModalAnswer.h"
#include "platform/qt/InputBoxWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtInputBoxService.h"

namespace {

using platform::InputBoxWindow;
using testing_support::ModalAnswer;

// Builds the setting most tests start from: the title is fixed and anything not assigned here,
// such as InputX and InputY, keeps its default. The strings are taken by value and moved in, so
// callers can pass literals.
codegen::InputboxSetting settingOf(std::u16string prompt, std::u16string defaultText = u"",
                                   std::u16string helpFile = u"") {
    codegen::InputboxSetting setting;
    setting.InputPrompt = std::move(prompt);
    setting.InputTitle = u"Greeting";
    setting.InputDefault = std::move(defaultText);
    setting.InputHelpFile = std::move(helpFile);
    // The context goes in only together with a help file, so a setting without a file names no
    // topic either. The help test expects this same 42 in its recorded calls.
    if (!setting.InputHelpFile.empty()) setting.InputHelpContext = 42;
    return setting;
}

// Lists the captions in the order buttons() gives them and leaves each text as it is. An access
// key mark in a caption would therefore show up in the comparison.
QStringList captionsOf(const InputBoxWindow& box) {
    QStringList captions;
    for (const QPushButton* button : box.buttons()) captions << button->text();
    return captions;
}

// Holds one service for all the boxes a test opens, so calls recorded in help add up over a test.
// The order of the members matters: help is built before the service that is given it, and
// destroyed after it.
class QtInputBoxTest : public ::testing::Test {
protected:
    // Shows `setting` and answers the box with `answer`; what it gave back.
    std::optional<std::u16string> answerWith(const codegen::InputboxSetting& setting,
                                             const std::function<void(InputBoxWindow&)>& answer,
                                             QWidget* over = nullptr) {
        // Must exist before show(), which blocks until the box is gone: the answer runs from this
        // object's timer inside that call. By the time answerWith returns, whatever the answer
        // stored in the caller's locals is there to be checked.
        ModalAnswer<InputBoxWindow> modal(answer);
        // With the default nullptr the handle names no window, so the box gets no owner from the
        // test.
        return service.show(setting, platform::handleOf(over));
    }

    fakes::FakeHelpViewer help;
    platform::QtInputBoxService service{help};
};

// Copies everything of interest out of the open box, then closes it with Esc; the expectations run
// on the copies afterwards. Both rounds use the same prompt and default text, so only the list of
// buttons may differ.
TEST_F(QtInputBoxTest, OpensWithThePromptTheDefaultTextSelectedAndItsButtons) {
    for (const bool withHelp : {false, true}) {
        SCOPED_TRACE(withHelp ? "with a help file" : "without");
        QString title, prompt, fieldText, selected, fieldName, captions;
        bool fieldFocused = false;
        QAccessible::Role role = QAccessible::NoRole;
        const auto answer = answerWith(
            settingOf(u"Your name?\r\nFirst and last", u"Bob Smith", withHelp ? u"app.hlp" : u""),
            [&](InputBoxWindow& box) {
                title = box.windowTitle();
                prompt = box.promptText();
                fieldText = box.field()->text();
                selected = box.field()->selectedText();
                fieldFocused = box.field()->hasFocus();
                captions = captionsOf(box).join(QLatin1Char(','));
                // A screen reader announces this name. The field is expected to carry the prompt
                // as its name, line break included.
                fieldName = QAccessible::queryAccessibleInterface(box.field())->text(QAccessible::Name);
                role = QAccessible::queryAccessibleInterface(&box)->role();
                QTest::keyClick(box.field(), Qt::Key_Escape);
            });
        // Esc gives no answer at all, although the field still held "Bob Smith" at that moment.
        EXPECT_EQ(answer, std::nullopt);
        EXPECT_EQ(title, QStringLiteral("Greeting"));
        // The CR LF pair in the prompt comes back as a single line feed, not as two breaks.
        EXPECT_EQ(prompt, QStringLiteral("Your name?\nFirst and last"));
        EXPECT_EQ(fieldText, QStringLiteral("Bob Smith"));
        EXPECT_EQ(selected, QStringLiteral("Bob Smith"));
        EXPECT_TRUE(fieldFocused);
        EXPECT_EQ(captions, withHelp ? QStringLiteral("OK,Cancel,Help") : QStringLiteral("OK,Cancel"));
        EXPECT_EQ(fieldName, QStringLiteral("Your name?\nFirst and last"));
        EXPECT_EQ(role, QAccessible::Dialog);
    }
}

// Keys typed on the open box, each to whatever has the focus then.
struct Key {
    Qt::Key key;
    // The default lets a row name a plain key as {Qt::Key_Tab} and add a modifier only where it
    // matters.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Each row opens a new box on "Bob", with the field focused and its text selected. Three Tabs go
// OK, Cancel, field, and x then replaces the text. For the last row, End, Space and J make "Bob
// j", then Home and Delete take off the B, which leaves "ob j".
TEST_F(QtInputBoxTest, EnterAndOkGiveTheTextCancelAndEscGiveNothing) {
    const struct {
        const char* name;
        QString typed;  // typed into the field first
        std::vector<Key> keys;
        // std::nullopt stands for a box that was cancelled and u"" for one confirmed with an empty
        // field; the rows keep the two apart.
        std::optional<std::u16string> answer;
    } rows[] = {
        {"Enter at once gives the default text", {}, {{Qt::Key_Return}}, u"Bob"},
        {"typing replaces the selected default", QStringLiteral("Ann \"A\" & Co"),
         {{Qt::Key_Enter}}, u"Ann \"A\" & Co"},
        {"an emptied field gives an empty text, not nothing", {},
         {{Qt::Key_Backspace}, {Qt::Key_Return}}, u""},
        {"Esc gives nothing", QStringLiteral("typed"), {{Qt::Key_Escape}}, std::nullopt},
        {"Enter on OK", {}, {{Qt::Key_Tab}, {Qt::Key_Return}}, u"Bob"},
        {"Space on OK", {}, {{Qt::Key_Tab}, {Qt::Key_Space}}, u"Bob"},
        {"Enter on Cancel", {}, {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}}, std::nullopt},
        {"Space on Cancel", {}, {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Space}}, std::nullopt},
        {"Tab rings back to the field", {},
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_X}, {Qt::Key_Return}}, u"x"},
        {"Shift+Tab goes to Cancel", {}, {{Qt::Key_Tab, Qt::ShiftModifier}, {Qt::Key_Return}},
         std::nullopt},
        {"the field's own keys edit it", {},
         {{Qt::Key_End}, {Qt::Key_Space}, {Qt::Key_J}, {Qt::Key_Home}, {Qt::Key_Delete},
          {Qt::Key_Return}},
         u"ob j"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto answer = answerWith(settingOf(u"Your name?", u"Bob"), [&](InputBoxWindow& box) {
            // Through the window, as the windowing system delivers a key.
            for (const QChar c : r.typed) QTest::keyClick(box.windowHandle(), c.toLatin1());
            // The typed text has gone in by now, so these keys act on the field as it was left by
            // that.
            for (const Key& key : r.keys) {
                // A key may already have closed the box; the rest of the row then has no window to
                // go to and is dropped.
                if (!box.isVisible()) break;
                QTest::keyClick(box.windowHandle(), key.key, key.modifiers);
            }
        });
        EXPECT_EQ(answer, r.answer);
    }
}

// Every row starts from the untouched default, so OK must hand back "Bob", while Cancel and
// closing the window must both give nothing. The buttons are taken by position: 0 is OK and 1 is
// Cancel.
TEST_F(QtInputBoxTest, ClicksAndTheCloseButtonAnswerAsTheKeysDo) {
    const struct {
        const char* name;
        std::function<void(InputBoxWindow&)> answer;
        std::optional<std::u16string> given;
    } rows[] = {
        {"OK", [](InputBoxWindow& box) { QTest::mouseClick(box.buttons()[0], Qt::LeftButton); },
         u"Bob"},
        {"Cancel", [](InputBoxWindow& box) { QTest::mouseClick(box.buttons()[1], Qt::LeftButton); },
         std::nullopt},
        {"the close button", [](InputBoxWindow& box) { box.close(); }, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(answerWith(settingOf(u"Your name?", u"Bob"), r.answer), r.given);
    }
}

// One box is asked for help twice, by a click and by F1, and must survive both before Enter
// confirms it. The keys go to the application's focus widget because the focus moves during the
// answer.
TEST_F(QtInputBoxTest, HelpAndF1OpenTheContextOverTheBoxAndLeaveItOpen) {
    InputBoxWindow* shown = nullptr;
    bool openAfterHelp = false;
    bool openAfterF1 = false;
    const auto answer = answerWith(settingOf(u"Age?", u"42", u"/opt/app/app.hlp"), [&](InputBoxWindow& box) {
        shown = &box;
        // Help is the third button and is there because the setting names a help file. at() checks
        // the index, so a missing button does not read past the end.
        QTest::mouseClick(box.buttons().at(2), Qt::LeftButton);
        // Read straight after the click, before F1 is sent, so that a failure tells which of the
        // two closed the box.
        openAfterHelp = box.isVisible();
        // The click left the focus on Help; Tab takes it round to the field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        openAfterF1 = box.isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_TRUE(openAfterF1);
    EXPECT_EQ(answer, u"42");
    // One call from the click and one from F1. The assertion stops the test here if the number is
    // wrong, as the loop below would pass on an empty list.
    ASSERT_EQ(help.calls.size(), 2u);
    for (const fakes::HelpCall& call : help.calls) {
        EXPECT_EQ(call.helpFile, u"/opt/app/app.hlp");
        EXPECT_EQ(call.command, platform::HelpCommand::Context);
        EXPECT_EQ(call.context, 42);
        // The address is only compared, never followed, so it does not matter that the box has
        // been answered by now.
        EXPECT_EQ(call.over.native(), shown);
    }

    // Without a help file F1 does nothing.
    const auto plain = answerWith(settingOf(u"Age?", u"42"), [&](InputBoxWindow& box) {
        QTest::keyClick(box.field(), Qt::Key_F1);
        QTest::keyClick(box.field(), Qt::Key_Return);
    });
    EXPECT_EQ(plain, u"42");
    // Still the two calls from the first box: help is shared by both boxes, so a call from the
    // second would make it three.
    EXPECT_EQ(help.calls.size(), 2u);
}

// Over the builder, as View Input Box shows it: its frame is the one the
// window manager gives the box too.
TEST_F(QtInputBoxTest, StandsAtXAndYOrCentredAcrossAThirdOfTheWayDown) {
    QWidget builder;
    builder.setWindowTitle(QStringLiteral("InputBox Builder"));
    builder.show();
    builder.activateWindow();
    // The box is placed over this window, so the builder has to be up and active before the first
    // one opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect whole = screen->geometry();
    // The work area leaves out what panels and docks take. Places are counted from the whole
    // screen, but the last row keeps the box inside this smaller area.
    const QRect work = screen->availableGeometry();
    // There are 1440 twips to an inch. At 96 dots per inch, X 1500 is 100 pixels and Y 900 is 60.
    const double perTwipX = screen->logicalDotsPerInchX() / 1440.0;
    const double perTwipY = screen->logicalDotsPerInchY() / 1440.0;
    const struct {
        const char* name;
        std::optional<std::int32_t> x, y;
        // A function, since the frame's size is known only once the box has been shown. On an 800
        // by 600 screen a box of 360 by 150 stands at 220, 150. In the last row QRect's
        // bottomRight() is the last pixel inside, 799, 599, so one is added to each side before
        // the size comes off, giving 440, 450.
        std::function<QPoint(QSize)> expected;  // from the box's frame size
    } rows[] = {
        {"at X and Y", 1500, 900,
         [&](QSize) {
             return whole.topLeft() + QPoint(qRound(1500 * perTwipX), qRound(900 * perTwipY));
         }},
        {"VB's own place", {}, {},
         [&](QSize size) {
             return whole.topLeft() + QPoint((whole.width() - size.width()) / 2,
                                             (whole.height() - size.height()) / 3);
         }},
        {"past the bottom right: kept on the work area", 2000000, 2000000,
         [&](QSize size) { return work.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        codegen::InputboxSetting setting = settingOf(u"Where?");
        // Empty values in a row stay empty in the setting, which is how the box is asked to choose
        // its own place.
        setting.InputX = r.x;
        setting.InputY = r.y;
        QPoint at;
        QSize size;
        answerWith(setting, [&](InputBoxWindow& box) {
            // Position and size are both taken with the window frame, as the expected places are
            // worked out for the framed box.
            at = box.frameGeometry().topLeft();
            size = box.frameGeometry().size();
            QTest::keyClick(box.field(), Qt::Key_Escape);
        }, &builder);
        EXPECT_EQ(at, r.expected(size));
    }
}

// In the desktop's own font every part has the room its text needs: the
// prompt's lines fit its place, the captions their buttons, and nothing
// overlaps.
TEST_F(QtInputBoxTest, EveryPartHasRoomForItsText) {
    std::u16string prompt;
    // Thirty times 22 characters makes 660 without a single line break, so every break found later
    // was put in by the box.
    for (int i = 0; i < 30; ++i) prompt += u"Please type your name ";
    answerWith(settingOf(prompt, u"Bob", u"app.hlp"), [&](InputBoxWindow& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("inputbox_prompt"));
        // Inside the answer a failed assertion leaves only the lambda. The box then stays open
        // until ModalAnswer's watchdog hides it at the deadline.
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        const QStringList lines = box.promptText().split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 5);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
        EXPECT_LE(lines.size() * metrics.lineSpacing(), label->height());
        std::vector<QWidget*> parts = {label, box.field()};
        for (QPushButton* button : box.buttons()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            // The height may fall up to four pixels short of the style's hint; the width may not
            // fall short at all.
            EXPECT_GE(button->height(), button->sizeHint().height() - 4) << button->text().toStdString();
            parts.push_back(button);
        }
        EXPECT_GE(box.field()->height(), metrics.height());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // geometry() counts from a widget's parent, so this comparison, and the one between
            // parts, takes them all as direct children of the box.
            EXPECT_TRUE(box.rect().contains(parts[i]->geometry())) << i;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry())) << i << " " << j;
        }
        QTest::keyClick(box.field(), Qt::Key_Escape);
    });
}

// Over the builder, whose shortcuts (Ctrl+A is About there) must not take
// the field's keys.
TEST_F(QtInputBoxTest, OpensOverTheWindowItIsGivenAndKeepsItsKeys) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("InputBox Builder"));
    QAction about(&window);
    about.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // With this context the shortcut works from any window of the application, so the box has to
    // keep Ctrl+A for its field.
    about.setShortcutContext(Qt::ApplicationShortcut);
    window.addAction(&about);
    int abouts = 0;
    QObject::connect(&about, &QAction::triggered, [&abouts] { ++abouts; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    ModalAnswer<InputBoxWindow> modal([&](InputBoxWindow& box) {
        parent = box.parentWidget();
        modality = box.windowModality();
        // End drops the initial selection, so the outcome depends on Ctrl+A. If it selects all, Z
        // replaces the text and gives "z"; if the shortcut took it, the answer would be "Bobz" and
        // abouts would be 1.
        QTest::keyClick(box.windowHandle(), Qt::Key_End);
        QTest::keyClick(box.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box.windowHandle(), Qt::Key_Z);
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(service.show(settingOf(u"p", u"Bob"), platform::handleOf(&window)), u"z");
    EXPECT_EQ(parent, &window);
    // Window modal blocks the window the box was opened over, not the whole application.
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(abouts, 0);
}

}  // namespace
