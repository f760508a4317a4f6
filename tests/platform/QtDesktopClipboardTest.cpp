#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDesktop.h"

namespace {

TEST(QtClipboard, PutsTheExactTextOnTheClipboard) {
    platform::QtClipboard clipboard;
    for (const QString& text :
         {QStringLiteral("msgbox(\"Save changes?\", vbYesNo + vbQuestion, \"Confirm\")"),
          QStringLiteral("msgbox \"a\" & chr(13) & \"b\""), QStringLiteral("  blanks kept  "),
          QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"), QString()}) {
        clipboard.setText(text);
        EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), text);
    }
}

TEST(QtDesktop, ScreenSizeIsThePrimaryScreens) {
    platform::QtDesktop desktop;
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(desktop.screenSize(), QGuiApplication::primaryScreen()->size());
    EXPECT_FALSE(desktop.screenSize().isEmpty());
}

TEST(QtDesktopDeathTest, EndProgramEndsAtOnceWithTheCode) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    platform::QtDesktop desktop;
    EXPECT_EXIT(
        {
            // Nothing after the call runs, exit handlers included.
            std::atexit([] { std::fputs("exit handler ran", stderr); });
            desktop.endProgram(3);
            std::fputs("returned", stderr);
        },
        ::testing::ExitedWithCode(3),
        ::testing::Not(::testing::AnyOf(::testing::HasSubstr("returned"),
                                        ::testing::HasSubstr("exit handler ran"))));
}

}  // namespace
