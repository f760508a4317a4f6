#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/qt/QtAppInfo.h"

namespace {

TEST(QtAppInfoTest, NamesTheRunningProgramAndThisBuildsVersion) {
    platform::QtAppInfo info;
    const QFileInfo executable(info.executablePath());
    EXPECT_TRUE(executable.isFile());
    EXPECT_EQ(executable.canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(executable.absolutePath(), info.programFolder());
    EXPECT_FALSE(info.programFolder().endsWith(QLatin1Char('/')));

    EXPECT_EQ(info.productName(), QStringLiteral("VB Alertsmith"));
    EXPECT_EQ(info.versionMajor(), 2);
    EXPECT_EQ(info.versionMinor(), 3);
    EXPECT_EQ(info.versionRevision(), 1);
    EXPECT_FALSE(info.legalCopyright().isEmpty());
}

}  // namespace
