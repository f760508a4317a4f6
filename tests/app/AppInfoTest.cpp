#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/qt/QtAppInfo.h"

namespace {

TEST(QtAppInfoTest, NamesTheRunningProgramAndThisBuildsVersion) {
    platform::QtAppInfo info;
    const QFileInfo executable(QString::fromStdU16String(info.executablePath()));
    EXPECT_TRUE(executable.isFile());
    EXPECT_EQ(executable.canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(executable.absolutePath(), QString::fromStdU16String(info.programFolder()));
    EXPECT_FALSE(info.programFolder().ends_with(u'/'));

    EXPECT_EQ(info.productName(), u"VB Alertsmith");
    EXPECT_EQ(info.versionMajor(), 2);
    EXPECT_EQ(info.versionMinor(), 3);
    EXPECT_EQ(info.versionRevision(), 1);
    EXPECT_FALSE(info.legalCopyright().empty());
}

}  // namespace
