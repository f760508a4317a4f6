/*
 * Runs platform::QtFileSystem against a real folder tree: which paths give back a file name, and
 * which modification time a file reports. The tree is built anew for each test, paths go in as
 * UTF-16, and found names are turned back into Qt text for comparing. A path that names no
 * listable file is expected to give std::nullopt.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFileSystem.h"

using platform::toQString;
using platform::toU16;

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
    // The listed name, as Qt text.
    std::optional<QString> listed(const QString& path) {
        const auto name = files.listFile(toU16(path));
        if (!name) return std::nullopt;
        return toQString(*name);
    }

    // Deletes the tree when the test ends, so a test that takes permissions away has to give them
    // back first.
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
        EXPECT_EQ(listed(at(c.relative)), c.listed) << c.relative.toStdString();
        // A backslash separates folders as well.
        const QString backslashed = QString(at(c.relative)).replace('/', '\\');
        // The temporary folder's own slashes are turned too, so Help/Sub/../App.hlp arrives with
        // no forward slash left and its ".." still unresolved.
        EXPECT_EQ(listed(backslashed), c.listed) << backslashed.toStdString();
    }
}

TEST_F(QtFileSystemTest, EmptyAndOddPathsListNothing) {
    // QString(QChar(0)) is a string of one NUL character, not an empty one.
    for (const QString& path :
         {QString(), QStringLiteral("/"), QStringLiteral("\\"),
          QStringLiteral("\\\\server\\share\\app.hlp"), QStringLiteral("c:\\help\\app.hlp"),
          QString(QChar(0)), QStringLiteral("a\nb")})
        EXPECT_EQ(files.listFile(toU16(path)), std::nullopt) << path.toStdString();
}

TEST_F(QtFileSystemTest, AFileInAFolderThatCannotBeListedIsNotListed) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder, so none can be made unreadable";
    const QString locked = at("Help");
    // With search permission alone, a lookup by full path would still find App.hlp; only reading
    // the folder's entries fails. The std::nullopt below therefore shows that the name has to come
    // from the listing.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ExeOwner));  // searchable, not listable
    const auto listedName = listed(at("Help/App.hlp"));
    // Restored before the result is checked, so that a failed expectation cannot leave a folder
    // that the cleanup is unable to empty.
    ASSERT_TRUE(QFile::setPermissions(
        locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(listedName, std::nullopt);
}

TEST_F(QtFileSystemTest, LastModifiedIsTheFilesTime) {
    // A QDateTime built this way is in local time, so the expected fields are local as well. The
    // date is a leap day.
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10));
    QFile file(at("Help/App.hlp"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Qt sets a file's time only while the file is open. Nothing is written, so closing it does
    // not move the time again.
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    const platform::DateTime expected{2024, 2, 29, 13, 45, 10};
    EXPECT_EQ(files.lastModified(toU16(at("Help/App.hlp"))), expected);
    EXPECT_EQ(files.lastModified(toU16(QString(at("Help/App.hlp")).replace('/', '\\'))), expected);
    EXPECT_EQ(files.lastModified(toU16(at("Help/missing.hlp"))), std::nullopt);
    EXPECT_EQ(files.lastModified(std::u16string()), std::nullopt);
}

}  // namespace
