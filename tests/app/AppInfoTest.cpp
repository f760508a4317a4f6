/*
 * Checks what platform::QtAppInfo reports against Qt's own path of the running executable, against
 * fixed product and version values, and against the licence file in the source tree.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/qt/QtAppInfo.h"

namespace {

TEST(QtAppInfoTest, NamesTheRunningProgramAndThisBuildsVersion) {
    platform::QtAppInfo info;
    const QFileInfo executable(QString::fromStdU16String(info.executablePath()));
    EXPECT_TRUE(executable.isFile());
    // Canonical paths resolve symbolic links, so two spellings of one file compare equal.
    EXPECT_EQ(executable.canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(executable.absolutePath(), QString::fromStdU16String(info.programFolder()));
    EXPECT_FALSE(info.programFolder().ends_with(u'/'));

    EXPECT_EQ(info.productName(), u"VB Alertsmith");
    // The version 2.3.1 is spelled out here, so these three lines must change with it.
    EXPECT_EQ(info.versionMajor(), 2);
    EXPECT_EQ(info.versionMinor(), 3);
    EXPECT_EQ(info.versionRevision(), 1);
    EXPECT_FALSE(info.legalCopyright().empty());
}

// The About box shows the very copyright line under which LICENSE grants the
// program, holder and year alike.
TEST(QtAppInfoTest, TheLegalCopyrightIsTheLicencesCopyrightLine) {
    QFile licence(QStringLiteral(ALERTSMITH_SOURCE_LICENSE));
    // Text mode turns CRLF into LF, so no line keeps a trailing '\r'.
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(licence.readAll()).split(QLatin1Char('\n'));
    // Stops here on a shorter file, since lines[2] would be out of range.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("MIT License"));
    EXPECT_EQ(lines[2], QString::fromStdU16String(platform::QtAppInfo().legalCopyright()));
}

}  // namespace
