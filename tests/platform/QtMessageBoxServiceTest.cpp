#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "FakeServices.h"
#include "QtText.h"
#include "ModalAnswer.h"
#include "platform/qt/QtMessageBoxService.h"

namespace {

using testing_support::ModalAnswer;

// The box's buttons as the user sees them, left to right, without access key marks.
std::vector<QAbstractButton*> buttonsLeftToRight(QMessageBox& box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>())
        if (button->isVisible()) buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    return buttons;
}

QStringList captions(const std::vector<QAbstractButton*>& buttons) {
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << QString(button->text()).remove(QLatin1Char('&'));
    return texts;
}

QAbstractButton* buttonCaptioned(QMessageBox& box, const QString& caption) {
    for (QAbstractButton* button : buttonsLeftToRight(box))
        if (QString(button->text()).remove(QLatin1Char('&')) == caption) return button;
    return nullptr;
}

// Every test runs under a button layout that reverses the stock roles (as
// GNOME's does), which offscreen would otherwise never show.
class QtMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        qApp->setStyleSheet(QStringLiteral("QDialogButtonBox { button-layout: 3 }"));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    fakes::FakeHelpViewer help;
    fakes::FakeClipboard clipboard;
    platform::QtMessageBoxService service{help, clipboard};
};

TEST_F(QtMessageBoxTest, TheLayoutUnderTestReordersStockButtons) {
    // Without this the order tests below would prove nothing.
    QMessageBox stock(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("p"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    stock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stock));
    EXPECT_NE(captions(buttonsLeftToRight(stock)),
              (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
}

struct ButtonSetCase {
    int style;
    QStringList captions;
    std::vector<int> codes;
};

void PrintTo(const ButtonSetCase& c, std::ostream* os) { *os << "style " << c.style; }

class ButtonSetTest : public QtMessageBoxTest,
                      public ::testing::WithParamInterface<ButtonSetCase> {};

TEST_P(ButtonSetTest, ShowsTheSetInOrderAndEachButtonAnswersItsCode) {
    const ButtonSetCase& set = GetParam();
    for (std::size_t i = 0; i < set.codes.size(); ++i) {
        QStringList seen;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            const auto buttons = buttonsLeftToRight(box);
            seen = captions(buttons);
            if (i < buttons.size())
                QTest::mouseClick(buttons[i], Qt::LeftButton);
            else
                box.hide();
        });
        const int code =
            service.show(u"Choose", set.style, u"Buttons");
        EXPECT_EQ(seen, set.captions) << "style " << set.style;
        EXPECT_EQ(code, set.codes[i]) << "style " << set.style << ", button " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllSets, ButtonSetTest,
    ::testing::Values(
        ButtonSetCase{0, {"OK"}, {platform::vbOK}},
        ButtonSetCase{1, {"OK", "Cancel"}, {platform::vbOK, platform::vbCancel}},
        ButtonSetCase{2,
                      {"Abort", "Retry", "Ignore"},
                      {platform::vbAbort, platform::vbRetry, platform::vbIgnore}},
        ButtonSetCase{
            3, {"Yes", "No", "Cancel"}, {platform::vbYes, platform::vbNo, platform::vbCancel}},
        ButtonSetCase{4, {"Yes", "No"}, {platform::vbYes, platform::vbNo}},
        ButtonSetCase{5, {"Retry", "Cancel"}, {platform::vbRetry, platform::vbCancel}},
        // Icon, default and modality bits change nothing of the set.
        ButtonSetCase{3 + 48 + 512 + 4096,
                      {"Yes", "No", "Cancel"},
                      {platform::vbYes, platform::vbNo, platform::vbCancel}}));

struct DefaultCase {
    int style;
    QString focused;
    int enterCode;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << "style " << c.style; }

class DefaultButtonTest : public QtMessageBoxTest,
                          public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultButtonTest, DefaultButtonHasTheFocusAndEnterChoosesIt) {
    const DefaultCase& c = GetParam();
    QString focused;
    bool isDefault = false;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        auto* button = qobject_cast<QPushButton*>(box.focusWidget());
        if (button != nullptr) {
            focused = QString(button->text()).remove(QLatin1Char('&'));
            isDefault = button->isDefault();
        }
        QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Return);
    });
    const int code = service.show(u"Which?", c.style);
    EXPECT_EQ(focused, c.focused) << "style " << c.style;
    EXPECT_TRUE(isDefault) << "style " << c.style;
    EXPECT_EQ(code, c.enterCode) << "style " << c.style;
}

INSTANTIATE_TEST_SUITE_P(
    FirstSecondThird, DefaultButtonTest,
    ::testing::Values(DefaultCase{0, "OK", platform::vbOK}, DefaultCase{1, "OK", platform::vbOK},
                      DefaultCase{1 + 256, "Cancel", platform::vbCancel},
                      DefaultCase{2 + 256, "Retry", platform::vbRetry},
                      DefaultCase{2 + 512, "Ignore", platform::vbIgnore},
                      DefaultCase{3 + 512, "Cancel", platform::vbCancel},
                      DefaultCase{3 + 32 + 512, "Cancel", platform::vbCancel},
                      // A default past the last button falls back to the first.
                      DefaultCase{0 + 512, "OK", platform::vbOK},
                      DefaultCase{4 + 512, "Yes", platform::vbYes},
                      DefaultCase{5 + 512, "Retry", platform::vbRetry}));

struct EscapeCase {
    int style;
    std::optional<int> escapeCode;  // empty: Esc and closing are refused
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << "style " << c.style; }

class EscapeTest : public QtMessageBoxTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, EscapeAndCloseOnlyWhereTheSetHasAWayOut) {
    const EscapeCase& c = GetParam();
    for (const bool byKey : {true, false}) {
        bool openAfterEscape = false;
        bool closeAccepted = true;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            if (byKey) {
                QTest::keyClick(&box, Qt::Key_Escape);
                openAfterEscape = box.isVisible();
            } else {
                closeAccepted = box.close();
                openAfterEscape = box.isVisible();
            }
            // A refused box is still answered, by its first button.
            if (box.isVisible()) QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        const int code = service.show(u"Esc?", c.style);
        if (c.escapeCode) {
            EXPECT_FALSE(openAfterEscape) << "style " << c.style << (byKey ? " Esc" : " close");
            EXPECT_EQ(code, *c.escapeCode) << "style " << c.style << (byKey ? " Esc" : " close");
        } else {
            EXPECT_TRUE(openAfterEscape) << "style " << c.style << (byKey ? " Esc" : " close");
            if (!byKey) {
                EXPECT_FALSE(closeAccepted) << "style " << c.style;
            }
            EXPECT_EQ(code, fakes::FakeMessageBoxService::firstButton(c.style));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllSets, EscapeTest,
    ::testing::Values(EscapeCase{0, platform::vbOK}, EscapeCase{1 + 256, platform::vbCancel},
                      EscapeCase{2, std::nullopt}, EscapeCase{3, platform::vbCancel},
                      EscapeCase{4 + 256, std::nullopt}, EscapeCase{5, platform::vbCancel}));

TEST_F(QtMessageBoxTest, BoxWithoutWayOutOffersNoCloseButton) {
    for (const int style : {2, 4}) {
        Qt::WindowFlags flags;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            flags = box.windowFlags();
            QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        (void)service.show(u"No way out", style);
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << "style " << style;
    }
}

TEST_F(QtMessageBoxTest, HelpButtonAndF1OpenTheViewerOverTheOpenBox) {
    const QString file = QStringLiteral("/opt/alertsmith/app.hlp");
    QStringList seen;
    bool openAfterHelp = false;
    bool openAfterF1 = false;
    QMessageBox* shown = nullptr;
    std::size_t callsAfterClick = 0;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        shown = &box;
        seen = captions(buttonsLeftToRight(box));
        QAbstractButton* helpButton = buttonCaptioned(box, QStringLiteral("Help"));
        QAbstractButton* no = buttonCaptioned(box, QStringLiteral("No"));
        if (helpButton == nullptr || no == nullptr) return box.hide();
        QTest::mouseClick(helpButton, Qt::LeftButton);
        openAfterHelp = box.isVisible();
        callsAfterClick = help.calls.size();
        if (!openAfterHelp) return;
        QTest::keyClick(&box, Qt::Key_F1);
        openAfterF1 = box.isVisible();
        if (openAfterF1) QTest::mouseClick(no, Qt::LeftButton);
    });
    const int code = service.show(u"Help?", 4 + 16384, u"T", file.toStdU16String(), 42);

    EXPECT_EQ(seen, (QStringList{"Yes", "No", "Help"}));
    EXPECT_TRUE(openAfterHelp);
    EXPECT_TRUE(openAfterF1);
    EXPECT_EQ(callsAfterClick, 1u);
    ASSERT_EQ(help.calls.size(), 2u);
    for (const fakes::HelpCall& call : help.calls) {
        EXPECT_EQ(call.helpFile, file);
        EXPECT_EQ(call.command, platform::HelpCommand::Context);
        EXPECT_EQ(call.context, 42);
        EXPECT_EQ(call.over.native(), shown);
    }
    EXPECT_EQ(code, platform::vbNo);
}

TEST_F(QtMessageBoxTest, HelpDoesNotChangeTheWayOutOrTheDefault) {
    QString focused;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        if (box.focusWidget() != nullptr)
            focused =
                QString(qobject_cast<QAbstractButton*>(box.focusWidget())->text()).remove('&');
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // A lone OK with Help still closes on Esc; the default past the set falls back to OK, not Help.
    const int code = service.show(u"p", 0 + 256, std::nullopt,
                                  u"/opt/alertsmith/app.hlp", 3);
    EXPECT_EQ(focused, QStringLiteral("OK"));
    EXPECT_EQ(code, platform::vbOK);
    EXPECT_TRUE(help.calls.empty());
}

TEST_F(QtMessageBoxTest, WithoutHelpFileThereIsNoHelp) {
    QStringList seen;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        seen = captions(buttonsLeftToRight(box));
        QTest::keyClick(&box, Qt::Key_F1);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(service.show(u"p", 1, std::nullopt, std::u16string(), 42),
              platform::vbCancel);
    EXPECT_EQ(seen, (QStringList{"OK", "Cancel"}));
    EXPECT_TRUE(help.calls.empty());
}

// VB's box shows a Help button only when the style asks for it, after the set's
// buttons; F1 asks for help whenever a help file is named.
TEST_F(QtMessageBoxTest, AHelpButtonOnlyWithItsFlagAndF1WithAHelpFile) {
    const struct {
        codegen::StyleValue style;
        std::u16string helpFile;
        QStringList captions;
        std::size_t helpCalls;  // after Help (when shown) and F1
    } rows[] = {
        {4, u"/opt/alertsmith/app.hlp", {"Yes", "No"}, 1},
        {4 + 16384, u"/opt/alertsmith/app.hlp", {"Yes", "No", "Help"}, 2},
        {4 + 16384, u"", {"Yes", "No", "Help"}, 0},
        {0 + 16384, u"", {"OK", "Help"}, 0},
    };
    for (const auto& r : rows) {
        help.calls.clear();
        QStringList seen;
        bool openAfterHelp = true;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            seen = captions(buttonsLeftToRight(box));
            if (QAbstractButton* helpButton = buttonCaptioned(box, QStringLiteral("Help"))) {
                QTest::mouseClick(helpButton, Qt::LeftButton);
                openAfterHelp = box.isVisible();
            }
            QTest::keyClick(&box, Qt::Key_F1);
            QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        const int code = service.show(u"Help?", r.style, u"T", r.helpFile, 7);
        EXPECT_EQ(seen, r.captions) << "style " << r.style;
        EXPECT_TRUE(openAfterHelp) << "style " << r.style;
        EXPECT_EQ(help.calls.size(), r.helpCalls) << "style " << r.style;
        EXPECT_EQ(code, r.style % 16 == 4 ? platform::vbYes : platform::vbOK);
    }
}

// The Help button counts after the set's buttons, as the platform's box counts
// it: a default at its place gives it the focus (Enter then asks for help and
// leaves the box open); a default past it falls back to the first button.
TEST_F(QtMessageBoxTest, TheHelpButtonHasAPlaceAmongTheDefaults) {
    const struct {
        codegen::StyleValue style;
        QString focused;
    } rows[] = {
        {0 + 256 + 16384, "Help"},
        {3 + 768 + 16384, "Help"},
        {3 + 512 + 16384, "Cancel"},
        {4 + 768 + 16384, "Yes"},
        {3 + 768, "Yes"},
    };
    for (const auto& r : rows) {
        help.calls.clear();
        QString focused;
        bool openAfterEnter = false;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            if (auto* button = qobject_cast<QAbstractButton*>(box.focusWidget()))
                focused = QString(button->text()).remove(QLatin1Char('&'));
            QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box, Qt::Key_Return);
            openAfterEnter = box.isVisible();
            if (openAfterEnter) QTest::mouseClick(buttonsLeftToRight(box).front(), Qt::LeftButton);
        });
        (void)service.show(u"p", r.style, u"T", u"/opt/alertsmith/app.hlp", 3);
        EXPECT_EQ(focused, r.focused) << "style " << r.style;
        EXPECT_EQ(openAfterEnter, r.focused == QStringLiteral("Help")) << "style " << r.style;
        EXPECT_EQ(help.calls.size(), r.focused == QStringLiteral("Help") ? 1u : 0u);
    }
}

// Right-aligned text, and right-to-left reading (the whole box mirrored).
TEST_F(QtMessageBoxTest, AlignmentAndReadingOrder) {
    const struct {
        codegen::StyleValue style;
        bool right;  // the text stands at the right edge
        Qt::LayoutDirection direction;
        QStringList captions;  // left to right as shown
    } rows[] = {
        {1, false, Qt::LeftToRight, {"OK", "Cancel"}},
        {1 + 524288, true, Qt::LeftToRight, {"OK", "Cancel"}},
        // Read from right to left, the text starts at the right.
        {1 + 1048576, true, Qt::RightToLeft, {"Cancel", "OK"}},
        {1 + 524288 + 1048576, true, Qt::RightToLeft, {"Cancel", "OK"}},
    };
    for (const auto& r : rows) {
        bool alignedRight = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QStringList seen;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(),
                                                                label->alignment());
                alignedRight = a.testFlag(Qt::AlignRight);
            }
            direction = box.layoutDirection();
            seen = captions(buttonsLeftToRight(box));
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        EXPECT_EQ(service.show(u"Right?", r.style, u"T"), platform::vbCancel);
        EXPECT_EQ(alignedRight, r.right) << "style " << r.style;
        EXPECT_EQ(direction, r.direction) << "style " << r.style;
        EXPECT_EQ(seen, r.captions) << "style " << r.style;
    }

}

TEST_F(QtMessageBoxTest, PromptBreaksLinesAtCrAndCrLfAndShowsMarkupAsTyped) {
    struct Case {
        QString prompt;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Save changes?", "Save changes?"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\rtwo\rthree", "one\ntwo\nthree"},
        {"one\r\n\r\ntwo\r", "one\n\ntwo\n"},
        {"<b>not bold</b> & \"quoted\"", "<b>not bold</b> & \"quoted\""},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString labelText;
        Qt::TextFormat format = Qt::AutoText;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                labelText = label->text();
                format = label->textFormat();
            }
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(c.prompt.toStdU16String());
        EXPECT_EQ(labelText, c.shown) << c.prompt.toStdString();
        EXPECT_EQ(format, Qt::PlainText) << c.prompt.toStdString();
    }
}

TEST_F(QtMessageBoxTest, NoTitleOrAnEmptyOneShowsTheApplicationTitle) {
    const std::vector<std::pair<std::optional<std::u16string>, QString>> cases = {
        {std::nullopt, "VB Alertsmith"},
        {std::u16string(), "VB Alertsmith"},
        {u"Exit Program", "Exit Program"},
        {u" ", " "},
    };
    for (const auto& [title, shown] : cases) {
        QString seen;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            seen = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 0, title);
        EXPECT_EQ(seen, shown);
    }
}

TEST_F(QtMessageBoxTest, IconsAreTheStylesStandardIcons) {
    const std::vector<std::pair<int, QStyle::StandardPixmap>> cases = {
        {16, QStyle::SP_MessageBoxCritical},
        {32, QStyle::SP_MessageBoxQuestion},
        {48, QStyle::SP_MessageBoxWarning},
        {64, QStyle::SP_MessageBoxInformation},
    };
    for (const auto& [iconValue, pixmap] : cases) {
        QImage seen;
        QImage expected;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            seen = box.iconPixmap().toImage();
            const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
            expected =
                box.style()->standardIcon(pixmap, nullptr, &box).pixmap(size, size).toImage();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 1 + iconValue);
        EXPECT_FALSE(seen.isNull()) << iconValue;
        EXPECT_EQ(seen, expected) << iconValue;
    }
    QPixmap none;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        none = box.iconPixmap();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    (void)service.show(u"p", 1);
    EXPECT_TRUE(none.isNull());
}

TEST_F(QtMessageBoxTest, SystemModalStaysOnTopAndBlocksTheApplication) {
    for (const int modality : {0, 4096}) {
        Qt::WindowFlags flags;
        Qt::WindowModality modal = Qt::NonModal;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            flags = box.windowFlags();
            modal = box.windowModality();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 64 + modality);
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), modality == 4096) << modality;
        EXPECT_EQ(modal, Qt::ApplicationModal) << modality;
    }
}

TEST_F(QtMessageBoxTest, BoxOpensOverTheActiveWindow) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Builder"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* parent = nullptr;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
        parent = box.parentWidget();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    (void)service.show(u"p");
    EXPECT_EQ(parent, &window);
}

TEST_F(QtMessageBoxTest, ABoxOverTheWindowLeavesOtherWindowsUsableUnlessSystemModal) {
    QWidget builder;
    builder.setWindowTitle(QStringLiteral("Builder"));
    QPushButton viewerButton(QStringLiteral("Back"));
    viewerButton.setWindowTitle(QStringLiteral("Help"));
    viewerButton.show();
    builder.show();
    builder.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    for (const int modality : {0, 4096}) {
        int clicks = 0;
        const auto connection =
            QObject::connect(&viewerButton, &QPushButton::clicked, [&clicks] { ++clicks; });
        Qt::WindowModality modal = Qt::NonModal;
        ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
            modal = box.windowModality();
            // Through the window, as the windowing system delivers a click, so
            // that modality applies to it.
            QTest::mouseClick(viewerButton.windowHandle(), Qt::LeftButton, {},
                              viewerButton.rect().center());
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        (void)service.show(u"p", 64 + modality);
        QObject::disconnect(connection);
        EXPECT_EQ(modal, modality == 0 ? Qt::WindowModal : Qt::ApplicationModal) << modality;
        EXPECT_EQ(clicks, modality == 0 ? 1 : 0) << modality;
        builder.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&builder));
    }
}

}  // namespace
