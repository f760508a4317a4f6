#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/qt/QtFileSystem.h"

namespace {

class QtFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Help/Sub")));
        for (const char* name :
             {"Help/App.hlp", "Help/.hidden.hlp", "Help/README", "Help/Sub/deep.hlp"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString at(const QString& relative) const { return folder.filePath(relative); }

    QTemporaryDir folder;
    platform::QtFileSystem files;
};

TEST_F(QtFileSystemTest, ListsOnlyTheOrdinaryFileThePathNames) {
    struct Case {
        QString relative;
        std::optional<QString> listed;
    };
    const std::vector<Case> cases = {
        {"Help/App.hlp", "App.hlp"},
        {"Help/README", "README"},
        {"Help/Sub/deep.hlp", "deep.hlp"},
        {"Help/Sub/../App.hlp", "App.hlp"},
        {"Help/app.hlp", std::nullopt},  // names are case-sensitive here
        {"Help/APP.HLP", std::nullopt},
        {"Help", std::nullopt},  // a folder
        {"Help/", std::nullopt},
        {"Help/Sub", std::nullopt},
        {"Help/.hidden.hlp", std::nullopt},
        {"Help/missing.hlp", std::nullopt},
        {"Nowhere/App.hlp", std::nullopt},
        {"Help/*.hlp", std::nullopt},  // a pattern is not expanded
        {"Help/App.hl?", std::nullopt},
        {"Help/App.hlp/", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.listFile(at(c.relative)), c.listed) << c.relative.toStdString();
        // A backslash separates folders as well.
        const QString backslashed = QString(at(c.relative)).replace('/', '\\');
        EXPECT_EQ(files.listFile(backslashed), c.listed) << backslashed.toStdString();
    }
}

TEST_F(QtFileSystemTest, EmptyAndOddPathsListNothing) {
    for (const QString& path :
         {QString(), QStringLiteral("/"), QStringLiteral("\\"),
          QStringLiteral("\\\\server\\share\\app.hlp"), QStringLiteral("c:\\help\\app.hlp"),
          QString(QChar(0)), QStringLiteral("a\nb")})
        EXPECT_EQ(files.listFile(path), std::nullopt) << path.toStdString();
}

TEST_F(QtFileSystemTest, AFileInAFolderThatCannotBeListedIsNotListed) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder, so none can be made unreadable";
    const QString locked = at("Help");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ExeOwner));  // searchable, not listable
    const auto listed = files.listFile(at("Help/App.hlp"));
    ASSERT_TRUE(QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(listed, std::nullopt);
}

TEST_F(QtFileSystemTest, LastModifiedIsTheFilesTime) {
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    QFile file(at("Help/App.hlp"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(files.lastModified(at("Help/App.hlp")), std::optional<QDateTime>(when));
    EXPECT_EQ(files.lastModified(QString(at("Help/App.hlp")).replace('/', '\\')),
              std::optional<QDateTime>(when));
    EXPECT_EQ(files.lastModified(at("Help/missing.hlp")), std::nullopt);
    EXPECT_EQ(files.lastModified(QString()), std::nullopt);
}

}  // namespace
