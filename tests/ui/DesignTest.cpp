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
#include <algorithm>
#include <iterator>

#include "WindowFixture.h"
#include "presenter/FormDesign.h"

namespace uitest {
namespace {

// The classes tried here do not derive from one another, so the order of the casts does not
// matter. For a line edit or text edit the content counts as the caption, which lets the design's
// caption column hold a field's starting text. A widget of another class, or null, gives "?".
QString captionOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    return QStringLiteral("?");
}

namespace design = presenter::design;

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString fromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A control's enabled state once start-up has brought the copy style in step:
// "Omit default" waits for "Copy constants".
bool enabledAtStart(const design::Control& row) {
    return row.name == "chkOmitDefault" ? false : row.enabled;
}

TEST_F(WindowTest, StartsInItsDesignState) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Alertsmith"));
    EXPECT_EQ(focusName(), QStringLiteral("txtSetting(0)"));
    // Every control of the design, with its caption, value and enabled state.
    for (const design::Control& row : design::kControls) {
        const QString name = fromLatin1(row.name);
        SCOPED_TRACE(name.toStdString());
        QWidget* w = find(name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        if (row.kind != design::Kind::Image) {
            EXPECT_EQ(captionOf(w), fromLatin1(row.caption));
        }
        EXPECT_EQ(w->isEnabled(), enabledAtStart(row));
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            EXPECT_EQ(b->isChecked(), row.value == 1);
        }
    }
    // And nothing else: every named control of the window is in the design.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == "client") continue;
        if (w->inherits("QMenu") || w->inherits("QMenuBar")) continue;
        // What the window says to a screen reader is no control of its own.
        if (w->inherits("platform::Announcer")) continue;
        const bool designed = std::any_of(
            std::begin(design::kControls), std::end(design::kControls),
            [&name](const design::Control& row) { return fromLatin1(row.name) == name; });
        EXPECT_TRUE(designed) << name.toStdString();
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
        // Compared as QImage, whose == looks at the pixels; QPixmap offers no such comparison.
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown.size(), QSize(32, 32));
        // The expected icon comes from the window's own style, so the test holds under whichever
        // style the platform picks.
        EXPECT_EQ(shown, window->style()->standardIcon(image.picture).pixmap(32, 32).toImage());
    }
    // Each image stands beside the option of its icon.
    const std::pair<const char*, const char*> beside[] = {{"imgButton(0)", "optIcon(1)"},
                                                          {"imgButton(2)", "optIcon(2)"},
                                                          {"imgButton(1)", "optIcon(3)"},
                                                          {"imgButton(3)", "optIcon(4)"}};
    // The image and option numbers do not run in parallel: imgButton(1), the warning, belongs to
    // optIcon(3), and imgButton(3), the critical icon, to optIcon(4).
    for (const auto& [image, option] : beside) {
        const QRect i = find(QString::fromLatin1(image))->geometry();
        const QRect o = find(QString::fromLatin1(option))->geometry();
        // geometry() is relative to the parent widget, so these comparisons need the image and its
        // option to share a parent. For an image 32 pixels high the two centres must be less than
        // 16 pixels apart.
        EXPECT_LT(std::abs(i.center().y() - o.center().y()), i.height() / 2) << image;
        // QRect::right() is left + width - 1, so an image at x = 0 and 32 wide ends at 31, and an
        // option starting at 32 still passes.
        EXPECT_LT(i.right(), o.left()) << image;
    }
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(WindowTest, HasAFixedSizeAndMinimisesButDoesNotMaximise) {
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Equal limits are what makes the size fixed; a widget left at Qt's defaults has a minimum of
    // 0 and a far larger maximum.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(WindowTest, TheMenuBarHoldsTheDesignsCommandsAndDropDown) {
    // The design's entries in order: commands on the bar, one drop-down with
    // its entries and separators.
    QList<QAction*> shown;
    // Flattens the menus depth first, each entry followed directly by the entries of its submenu,
    // which is the order the rows of design::kMenu must have. It goes down to a submenu of a
    // drop-down and no deeper, so another level of nesting would need another loop.
    for (QAction* onBar : window->menuBar()->actions()) {
        shown << onBar;
        if (!onBar->menu()) continue;
        for (QAction* entry : onBar->menu()->actions()) {
            shown << entry;
            if (entry->menu()) shown << entry->menu()->actions();
        }
    }
    // Must be an ASSERT: the loop below uses the index of shown to read design::kMenu, and a
    // longer list would read past the table's end.
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(design::kMenu)));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const design::MenuItem& item = design::kMenu[i];
        SCOPED_TRACE(std::string(item.name));
        QAction* action = shown[i];
        EXPECT_EQ(action->objectName(), fromLatin1(item.name));
        EXPECT_EQ(action->isSeparator(), item.place == design::MenuPlace::Separator);
        if (!action->isSeparator()) {
            EXPECT_EQ(action->text(), fromLatin1(item.caption));
        }
        const bool onBar = window->menuBar()->actions().contains(action);
        EXPECT_EQ(onBar, item.place == design::MenuPlace::BarCommand ||
                             item.place == design::MenuPlace::BarMenu);
        // An entry that opens a menu is either on the bar or a submenu; a bar command must have
        // none, since it runs at once.
        EXPECT_EQ(action->menu() != nullptr, item.place == design::MenuPlace::BarMenu ||
                                                 item.place == design::MenuPlace::SubMenu);
        // Only About has a shortcut, checked below.
        EXPECT_EQ(action->shortcut().isEmpty(), item.shortcut.empty());
        EXPECT_EQ(action->isCheckable(), item.place == design::MenuPlace::CheckItem ||
                                             item.place == design::MenuPlace::RadioItem);
        EXPECT_EQ(action->isChecked(), item.checked);
    }
    // The loop above only compares whether a shortcut is present; this pins down which keys it is.
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuHelAbout"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_A));
}

// The stops Tab reaches at load, in the design's tab order: the controls that
// take the focus and are enabled, each option group at its selected option.
QStringList stopsAtLoad() {
    std::vector<const design::Control*> rows;
    for (const design::Control& row : design::kControls) {
        const bool takesFocus = row.kind != design::Kind::Label &&
                                row.kind != design::Kind::Frame &&
                                row.kind != design::Kind::Image && row.tab != design::kNoTab;
        // Tab enters an option group once, at its selected option, so the other options of the
        // group are not stops.
        const bool unselected = row.kind == design::Kind::Option && row.value != 1;
        if (takesFocus && enabledAtStart(row) && !unselected) rows.push_back(&row);
    }
    // The table need not be in tab order. The sorted pointers refer to elements of
    // design::kControls itself, so they stay valid.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
    QStringList stops;
    for (const design::Control* row : rows) stops << fromLatin1(row->name);
    return stops;
}

// Starts from whatever has the focus and notes the name after each press, so the starting control
// appears only if the walk comes back to it.
QStringList walk(int steps, Qt::KeyboardModifiers modifiers) {
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        press(Qt::Key_Tab, modifiers);
        seen << focusName();
    }
    return seen;
}

TEST_F(WindowTest, TabVisitsEveryStopInDesignOrderAndShiftTabGoesBack) {
    const QStringList kStopsAtLoad = stopsAtLoad();
    // The count is written out because the list is derived from the table: a row lost there would
    // otherwise shorten the expected and the walked order alike.
    ASSERT_EQ(kStopsAtLoad.size(), 15);
    // The focus starts on the first stop, so the first Tab lands on the second and a full round
    // ends on the first: stops A, B, C are walked as B, C, A.
    QStringList expected = kStopsAtLoad.mid(1);
    expected << kStopsAtLoad.first();
    EXPECT_EQ(walk(static_cast<int>(kStopsAtLoad.size()), Qt::NoModifier), expected);

    // The round above ended on the first stop again, so Shift+Tab wraps straight to the last one:
    // A, B, C are walked as C, B, A, a plain reversal.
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
    // Puts the start back on the first stop, which is why it comes last in the expected list. The
    // help file field must also have been left by now, as typing a name does not enable the
    // context field by itself.
    find(QStringLiteral("txtSetting(0)"))->setFocus(Qt::OtherFocusReason);

    // These are the 15 stops at load plus txtSetting(3) and chkOmitDefault, with the groups
    // entered at the options just clicked.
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
    // Leaving the group and coming back must land on the option the arrow key selected, not on the
    // group's first one.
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
    // Neighbouring rows expect different controls, so a key that does nothing fails: the focus
    // would still be where the row before left it. "O" follows "P" for this reason, having to
    // bring the focus back to optModalState(0).
    for (const AccessKey& k : keys) {
        press(k.key, Qt::AltModifier);
        EXPECT_EQ(focusName(), QString::fromLatin1(k.focus)) << k.focus;
    }
    // The keys only move the focus. "D" ends on a command button without pressing it, which would
    // have shown the trial box.
    EXPECT_TRUE(fakes.messageBox.calls.empty());
    EXPECT_TRUE(shell.calls.empty());

    // Enabled, the help context field takes it; a group is entered at its selection.
    fill(QStringLiteral("txtSetting(2)"), QStringLiteral("app.hlp"));
    // Selects an option other than the first, and the later "I" must then enter the group there.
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
    // Both entries are commands on the bar, so Alt and the letter run them without a drop-down, in
    // the order pressed.
    EXPECT_EQ(shell.calls, (std::vector<QString>{"confirmExit", "bugReport"}));
    EXPECT_TRUE(window->isVisible());  // the fake shell refused the exit

    auto* help = window->findChild<QMenu*>(QStringLiteral("mnuHelp"));
    press(Qt::Key_H, Qt::AltModifier);
    // The menu may open only after the event loop has run, so the test waits up to 5 seconds; the
    // next key goes to the menu itself and needs it open.
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 5000));
    QTest::keyClick(help, Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([help] { return !help->isVisible(); }, 5000));
    // The two calls from the bar commands are still in the list, so only the last one is looked
    // at.
    EXPECT_EQ(shell.calls.back(), QStringLiteral("helpTopic 9"));
}

}  // namespace
}  // namespace uitest
