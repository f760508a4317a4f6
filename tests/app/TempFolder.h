#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A folder of files a test writes, removed with the test.
class TempFolder {
public:
    [[nodiscard]] QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes `data` to `name` in the folder and returns the file's path.
    QString write(const QString& name, const QByteArray& data) const {
        const QString path = filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(data);
        return path;
    }

private:
    QTemporaryDir m_dir;
};
