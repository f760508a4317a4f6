/*
 * Checks the Qt clipboard and desktop services against what Qt itself reports: text passes through
 * the service on one side and QGuiApplication's clipboard on the other, and the screen size is
 * compared with the primary screen's. The date test changes the default locale of the whole
 * process, and the last test ends a child process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDesktop.h"

namespace {

TEST(QtClipboard, PutsTheExactTextOnTheClipboard) {
    platform::QtClipboard clipboard;
    // Qt treats a null QString as equal to an empty one, so the last row asks that setting no text
    // succeeds and reads back as empty.
    for (const QString& text :
         {QStringLiteral("msgbox(\"Save changes?\", vbYesNo + vbQuestion, \"Confirm\")"),
          QStringLiteral("msgbox \"a\" & chr(13) & \"b\""), QStringLiteral("  blanks kept  "),
          QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"), QString()}) {
        EXPECT_TRUE(clipboard.setText(text.toStdU16String()));
        EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), text);
    }
}

TEST(QtClipboard, ReadsTheTextAnotherProgramPutThere) {
    platform::QtClipboard clipboard;
    // The second row mixes LF and CR LF, and both must come back unchanged.
    for (const QString& text :
         {QStringLiteral("MsgBox \"Disk full\", vbRetryCancel + vbCritical, \"Backup\""),
          QStringLiteral("x = MsgBox(\"a\", _\n    vbYesNo)\r\n"),
          QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xe2\x82\xac"), QString()}) {
        QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
        EXPECT_EQ(clipboard.text(), text.toStdU16String());
    }
    // An image alone is no text.
    QImage picture(4, 4, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels until it is filled.
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture, QClipboard::Clipboard);
    EXPECT_EQ(clipboard.text(), u"");
}

TEST(QtDesktop, ScreenSizeIsThePrimaryScreens) {
    platform::QtDesktop desktop;
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(desktop.screenSize(), (platform::Size{screen.width(), screen.height()}));
    EXPECT_GT(desktop.screenSize().width, 0);
    EXPECT_GT(desktop.screenSize().height, 0);
}

TEST(QtDesktop, LongDateIsTheLocalesLongFormWithoutTheTime) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // One desktop object serves both locales, so longDate must follow the default locale at the
    // time of the call, not the one at construction.
    platform::QtDesktop desktop;
    EXPECT_EQ(desktop.longDate({2026, 3, 3, 23, 59, 30}), u"Tuesday, March 3, 2026");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(desktop.longDate({2027, 1, 15, 8, 0, 0}), u"Freitag, 15. Januar 2027");
    // The default outlives this test, so without this line later tests would run with German
    // formats.
    QLocale::setDefault(QLocale::c());
}

// The threadsafe style starts the test program anew for the child instead of only forking, which
// matters in a process that may have other threads. The two texts on standard error would betray a
// return from endProgram or a normal exit.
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
