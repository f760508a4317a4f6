// The window as it stands right after start-up: controls, values, enabled
// states, pictures, the window's frame, the tab order, the access keys and
// a geometry that shows every caption whole in any font.

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "WindowFixture.h"

namespace uitest {
namespace {

QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    return QStringLiteral("?");
}

// Control, caption, and its state at load: checked (options and check boxes), enabled.
struct AtLoad {
    const char* name;
    const char* caption;
    bool checked;
    bool enabled;
};

const AtLoad kAtLoad[] = {
    {"Label2(3)", "&Message :", false, true},
    {"txtSetting(0)", "", false, true},
    {"Frame3", "&Icons", false, true},
    {"optIcon(0)", "No Icon", true, true},
    {"optIcon(1)", "Information", false, true},
    {"optIcon(2)", "Question", false, true},
    {"optIcon(3)", "Exclamation", false, true},
    {"optIcon(4)", "Critical Error", false, true},
    {"Frame4", "&Buttons", false, true},
    {"optButton(0)", "OK", true, true},
    {"optButton(1)", "OK && Cancel", false, true},
    {"optButton(2)", "Abort, Retry && Ignore", false, true},
    {"optButton(3)", "Yes, No && Cancel", false, true},
    {"optButton(4)", "Yes && No", false, true},
    {"optButton(5)", "Retry && Cancel", false, true},
    {"Label2(0)", "&Title :", false, true},
    {"txtSetting(1)", "", false, true},
    {"Label2(1)", "Help &File :", false, true},
    {"txtSetting(2)", "", false, true},
    {"cmdBrowse", "...", false, true},
    {"Label2(2)", "Help C&ontext :", false, true},
    {"txtSetting(3)", "0", false, false},
    {"Frame5", "Modal &State", false, true},
    {"optModalState(0)", "Application Modal", true, true},
    {"optModalState(1)", "System Modal", false, true},
    {"Frame6", "&Default Button", false, true},
    {"cmdDefaultButton(2)", "Default Button", false, true},
    {"cmdShow", "&View Message Box", false, true},
    {"cmdPaste", "&Copy Code", false, true},
    {"cmdReset", "&Reset All To Default", false, true},
    {"chkESCMinimize", "ESC to minimize window", true, true},
    {"chkAutoPaste", "Auto copy code when minimizing", true, true},
    {"chkAfterPaste", "After-copy confirmation", false, true},
    {"Frame2", "Co&py Settings", false, true},
    {"optPasteSettings(0)", "Copy number", true, true},
    {"optPasteSettings(1)", "Copy constants", false, true},
    {"chkOmitDefault", "Omit default", false, false},
};

TEST_F(WindowTest, StartsInItsDesignState) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Alertsmith"));
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(0)"));
    for (const AtLoad& row : kAtLoad) {
        SCOPED_TRACE(row.name);
        QWidget* w = find(QString::fromLatin1(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(captionOf(w), QString::fromLatin1(row.caption));
        EXPECT_EQ(w->isEnabled(), row.enabled);
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            EXPECT_EQ(b->isChecked(), row.checked);
        }
    }
    // No command button is pressed by Enter or Esc from elsewhere.
    for (QPushButton* b : window->findChildren<QPushButton*>()) EXPECT_FALSE(b->isDefault());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("cmdBrowse"))->font().bold());
    EXPECT_EQ(setting.CopyNumber, codegen::kTrue);
}

TEST_F(WindowTest, ImagesShowTheStandardMessageBoxIcons) {
    const struct {
        const char* name;
        QStyle::StandardPixmap picture;
    } images[] = {{"imgButton(0)", QStyle::SP_MessageBoxInformation},
                  {"imgButton(1)", QStyle::SP_MessageBoxWarning},
                  {"imgButton(2)", QStyle::SP_MessageBoxQuestion},
                  {"imgButton(3)", QStyle::SP_MessageBoxCritical}};
    for (const auto& image : images) {
        SCOPED_TRACE(image.name);
        auto* label = find<QLabel>(QString::fromLatin1(image.name));
        ASSERT_NE(label, nullptr);
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown.size(), QSize(32, 32));
        EXPECT_EQ(shown, window->style()->standardIcon(image.picture).pixmap(32, 32).toImage());
    }
    // Each image stands beside the option of its icon.
    const std::pair<const char*, const char*> beside[] = {{"imgButton(0)", "optIcon(1)"},
                                                          {"imgButton(2)", "optIcon(2)"},
                                                          {"imgButton(1)", "optIcon(3)"},
                                                          {"imgButton(3)", "optIcon(4)"}};
    for (const auto& [image, option] : beside) {
        const QRect i = find(QString::fromLatin1(image))->geometry();
        const QRect o = find(QString::fromLatin1(option))->geometry();
        EXPECT_LT(std::abs(i.center().y() - o.center().y()), i.height() / 2) << image;
        EXPECT_LT(i.right(), o.left()) << image;
    }
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(WindowTest, HasAFixedSizeAndMinimisesButDoesNotMaximise) {
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(WindowTest, MenuBarHasTwoCommandsAndTheHelpMenu) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Exit Program!"));
    EXPECT_EQ(bar[0]->objectName(), QStringLiteral("mnuExitProgram"));
    EXPECT_EQ(bar[0]->menu(), nullptr);
    EXPECT_EQ(bar[1]->text(), QStringLiteral("B&ug Report!"));
    EXPECT_EQ(bar[1]->objectName(), QStringLiteral("mnuBugReport"));
    EXPECT_EQ(bar[1]->menu(), nullptr);
    EXPECT_EQ(bar[2]->text(), QStringLiteral("&Help"));
    QMenu* help = bar[2]->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->objectName(), QStringLiteral("mnuHelp"));
    const QList<QAction*> entries = help->actions();
    const char* names[] = {"mnuHelOverview",        "mnuHelSep2", "mnuHelAuthorInfo",
                           "mnuHelCopyrightNotice", "mnuHelSep1", "mnuHelAbout"};
    const char* captions[] = {"&Contents",         "", "A&uthor Information",
                              "Copyright &Notice", "", "&About"};
    ASSERT_EQ(entries.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(entries[i]->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(entries[i]->isSeparator(), captions[i][0] == '\0') << names[i];
        if (!entries[i]->isSeparator()) {
            EXPECT_EQ(entries[i]->text(), QString::fromLatin1(captions[i]));
        }
    }
    EXPECT_EQ(entries[5]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

// The stops Tab reaches from the message field, in order, with the help
// context field and "Omit default" disabled as at load.
const QStringList kStopsAtLoad = {
    "txtSetting(0)", "optIcon(0)",    "optButton(0)",       "txtSetting(1)",
    "txtSetting(2)", "cmdBrowse",     "optModalState(0)",   "cmdDefaultButton(2)",
    "cmdShow",       "cmdPaste",      "cmdReset",           "chkESCMinimize",
    "chkAutoPaste",  "chkAfterPaste", "optPasteSettings(0)"};

QStringList walk(int steps, Qt::KeyboardModifiers modifiers) {
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        press(Qt::Key_Tab, modifiers);
        seen << focusName();
    }
    return seen;
}

TEST_F(WindowTest, TabVisitsEveryStopInDesignOrderAndShiftTabGoesBack) {
    QStringList expected = kStopsAtLoad.mid(1);
    expected << kStopsAtLoad.first();
    EXPECT_EQ(walk(static_cast<int>(kStopsAtLoad.size()), Qt::NoModifier), expected);

    QStringList backwards = kStopsAtLoad;
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(static_cast<int>(kStopsAtLoad.size()), Qt::ShiftModifier), backwards);
}

TEST_F(WindowTest, TabIncludesEnabledFieldsAndEntersEachGroupAtItsSelectedOption) {
    // A help file enables the help context field; "Copy constants" enables
    // "Omit default"; options chosen in two groups.
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    click(QStringLiteral("optPasteSettings(1)"));
    click(QStringLiteral("optIcon(3)"));
    click(QStringLiteral("optButton(5)"));
    find(QStringLiteral("txtSetting(0)"))->setFocus(Qt::OtherFocusReason);

    const QStringList expected = {"optIcon(3)",
                                  "optButton(5)",
                                  "txtSetting(1)",
                                  "txtSetting(2)",
                                  "cmdBrowse",
                                  "txtSetting(3)",
                                  "optModalState(0)",
                                  "cmdDefaultButton(2)",
                                  "cmdShow",
                                  "cmdPaste",
                                  "cmdReset",
                                  "chkESCMinimize",
                                  "chkAutoPaste",
                                  "chkAfterPaste",
                                  "optPasteSettings(1)",
                                  "chkOmitDefault",
                                  "txtSetting(0)"};
    EXPECT_EQ(walk(static_cast<int>(expected.size()), Qt::NoModifier), expected);
}

TEST_F(WindowTest, ArrowKeysMoveInsideAnOptionGroupAndSelect) {
    click(QStringLiteral("optButton(0)"));
    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), QStringLiteral("optButton(1)"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optButton(1)"))->isChecked());
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), QStringLiteral("optButton(1)"));
}

// Access keys of labels and frames move the focus to the next stop after them.
struct AccessKey {
    Qt::Key key;
    const char* focus;
};

TEST_F(WindowTest, AccessKeysOfLabelsAndFramesMoveTheFocus) {
    const AccessKey keys[] = {
        {Qt::Key_T, "txtSetting(1)"},
        {Qt::Key_M, "txtSetting(0)"},
        {Qt::Key_F, "txtSetting(2)"},
        {Qt::Key_I, "optIcon(0)"},
        {Qt::Key_B, "optButton(0)"},
        {Qt::Key_S, "optModalState(0)"},
        {Qt::Key_D, "cmdDefaultButton(2)"},
        {Qt::Key_P, "optPasteSettings(0)"},
        // The help context field is disabled: its label's key passes on.
        {Qt::Key_O, "optModalState(0)"},
    };
    for (const AccessKey& k : keys) {
        press(k.key, Qt::AltModifier);
        EXPECT_EQ(focusName(), QString::fromLatin1(k.focus)) << k.focus;
    }
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(shell.calls.empty());

    // Enabled, the help context field takes it; a group is entered at its selection.
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    click(QStringLiteral("optIcon(2)"));
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(3)"));
    press(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(focusName(), QStringLiteral("optIcon(2)"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optIcon(2)"))->isChecked());
}

TEST_F(WindowTest, AccessKeysOfTheMenuBar) {
    press(Qt::Key_E, Qt::AltModifier);
    press(Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(shell.calls, (std::vector<QString>{"confirmExit", "bugReport"}));
    EXPECT_TRUE(window->isVisible());  // the fake shell refused the exit

    auto* help = window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    press(Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 5000));
    QTest::keyClick(help, Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([help] { return !help->isVisible(); }, 5000));
    EXPECT_EQ(shell.calls.back(), QStringLiteral("helpTopic 9"));
}

}  // namespace
}  // namespace uitest
