// The message box's Help button and F1: when they show, what they ask the
// help viewer for, and how they sit among the box's way out and default.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <optional>

#include "FakeServices.h"
#include "ModalAnswer.h"
#include "QtMessageBoxFixture.h"
#include "QtText.h"
#include "platform/qt/MessageBoxWindow.h"
#include "platform/qt/QtMessageBoxService.h"

namespace {

using namespace testing_support;

TEST_F(QtMessageBoxTest, HelpButtonAndF1OpenTheViewerOverTheOpenBox) {
    const QString file = QStringLiteral("/opt/alertsmith/app.hlp");
    QStringList seen;
    bool openAfterHelp = false;
    bool openAfterF1 = false;
    platform::MessageBoxWindow* shown = nullptr;
    std::size_t callsAfterClick = 0;
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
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
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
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
    ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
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
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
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
        ModalAnswer<platform::MessageBoxWindow> answer([&](platform::MessageBoxWindow& box) {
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

}  // namespace
