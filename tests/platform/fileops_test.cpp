/*
 * Tests a file copy that either replaces the target completely or leaves it as it was. The
 * function reports through its return value: an empty string for success, otherwise a message
 * naming the file that failed.
 */
#include "platform/system/fileops.h"

#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AtomicCopy : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(AtomicCopy, ReplacesTheTargetWithTheWholeFile)
{
    // Larger than one read, so the copy takes several rounds.
    const QByteArray bytes(200 * 1024 + 17, 'x');
    // The source is 204817 bytes, so a copy that stopped after its first read would differ from
    // it.
    writeFile(path("source"), bytes);
    writeFile(path("target"), "old");
    EXPECT_EQ(sys::copyFileAtomically(path("source"), path("target")), QString());
    EXPECT_EQ(readAll(path("target")), bytes);
    // Source and target are the two files; a third would be a temporary file left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(AtomicCopy, UnreadableSourceLeavesTheTargetAndSaysWhy)
{
    writeFile(path("target"), "old");
    const QString reason = sys::copyFileAtomically(path("missing"), path("target"));
    // The test stops at the opening bracket because the system's own reason follows it.
    EXPECT_TRUE(reason.startsWith(QStringLiteral("无法读取文件“%1”（").arg(path("missing")))) << reason.toStdString();
    EXPECT_EQ(readAll(path("target")), QByteArray("old"));
}

TEST_F(AtomicCopy, UnwritableTargetSaysWhy)
{
    writeFile(path("source"), "new");
    const QString target = path("no such folder/target");
    const QString reason = sys::copyFileAtomically(path("source"), target);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("无法写入文件“%1”（").arg(target))) << reason.toStdString();
    // The missing folder is not created for the target.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
