/*
 * Checks that a write which cannot finish leaves the stored data as it was and says why in plain
 * words, and that database files are readable by their owner only. The failures are real ones: a
 * second connection holding a lock, a small mounted file system, a read-only file or folder. Each
 * message is caught with failureOf and compared whole; the save tests then read the receipts back
 * to see what was really stored. Where the machine cannot provide a condition, that test or case
 * is skipped.
 */
#include "homedata/database_file.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/fileops.h"
#include "tests/support/failure_message.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_systems.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Expected both when the lock is met at a commit and when it is met at the first write.
const QString kLocked = QStringLiteral("数据库文件正被其他程序占用，本次操作没有完成，数据没有改动。"
                                       "请稍后再试；如果一直这样，请关闭其他使用该数据库的程序。");
const QString kDiskFull = QStringLiteral("磁盘空间已满，本次操作没有保存，数据没有改动。请清理磁盘空间后再试。");

const QString kPayment = QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[金额]) values (:hth,:jfdh,:je)");

// Outside a db::Transaction the insert is stored at once, as SQLite does by default; inside one it
// waits for the commit.
void addPayment(db::Connection& connection, const QString& receipt)
{
    connection.execute(
        kPayment,
        {{QStringLiteral("hth"), QStringLiteral("010001")}, {QStringLiteral("jfdh"), receipt}, {QStringLiteral("je"), 100.0}});
}

// Gives the receipt numbers in the order of 编号. The statement is held by reference, so it is reset
// after use and not destroyed.
QStringList receipts(db::Connection& connection)
{
    QStringList found;
    db::Statement& st = connection.statement(QStringLiteral("select [缴费单号] from [老人缴费明细] order by [编号]"));
    st.bindAll({});
    while (st.step())
        found.append(st.columnValue(0).toString());
    st.reset();
    return found;
}

// If stat fails, the zeroed structure gives mode 0, which equals none of the modes expected here.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Drops the file-type bits, so a regular file's 0100600 becomes 0600.
    return st.st_mode & 0777;
}

// The reader's shared lock lets the insert go ahead but stops the commit. The failed save must be
// gone entirely, so that the next one stores its own row and not the earlier one as well.
TEST(FailedCommit, LeavesNothingPendingAndTheNextSaveIsStored)
{
    TestDatabase database;
    db::Connection reader;
    reader.open(database.path(), TestDatabase::kKey);
    // The select is needed: a plain BEGIN takes no lock in SQLite, the first read does.
    reader.executeScript(QStringLiteral("BEGIN; select count(*) from [老人缴费明细];"));

    EXPECT_EQ(failureOf<db::DbError>([&] {
                  db::Transaction saving(database.connection);
                  addPayment(database.connection, QStringLiteral("1103050001"));
                  saving.commit();
              }),
              kLocked);
    // Non-zero means that no transaction is open. SQLite keeps a transaction open when its COMMIT
    // finds the file locked, so it has to be rolled back explicitly.
    EXPECT_NE(sqlite3_get_autocommit(database.connection.handle()), 0);
    EXPECT_EQ(database.connection.transactionDepth(), 0);

    // Gives up the shared lock, so the next save can commit.
    reader.executeScript(QStringLiteral("COMMIT"));
    {
        db::Transaction saving(database.connection);
        addPayment(database.connection, QStringLiteral("1103050002"));
        saving.commit();
    }
    // A connection that took no part in the saves sees only what is in the file.
    db::Connection third;
    third.open(database.path(), TestDatabase::kKey);
    EXPECT_EQ(receipts(third), QStringList{QStringLiteral("1103050002")});
    database.connection.close();
    database.connection.open(database.path(), TestDatabase::kKey);
    EXPECT_EQ(receipts(database.connection), QStringList{QStringLiteral("1103050002")});
}

// The inner save commits within the outer one and is not stored on its own, so when the whole save
// fails both payments are gone.
TEST(FailedCommit, OfANestedSaveRollsBackTheWholeSave)
{
    TestDatabase database;
    db::Connection reader;
    reader.open(database.path(), TestDatabase::kKey);
    reader.executeScript(QStringLiteral("BEGIN; select count(*) from [老人缴费明细];"));
    EXPECT_EQ(failureOf<db::DbError>([&] {
                  db::Transaction outer(database.connection);
                  addPayment(database.connection, QStringLiteral("1103050001"));
                  {
                      db::Transaction inner(database.connection);
                      addPayment(database.connection, QStringLiteral("1103050002"));
                      inner.commit();
                  }
                  outer.commit();
              }),
              kLocked);
    reader.executeScript(QStringLiteral("COMMIT"));
    EXPECT_NE(sqlite3_get_autocommit(database.connection.handle()), 0);
    EXPECT_TRUE(receipts(reader).isEmpty());
    EXPECT_TRUE(receipts(database.connection).isEmpty());
}

TEST(LockedDatabase, AWriteThatFindsTheFileLockedSaysSoInWords)
{
    TestDatabase database;
    db::Connection other;
    other.open(database.path(), TestDatabase::kKey);
    // An exclusive lock keeps out readers too, so the failure comes at the insert itself, before
    // any commit.
    other.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_EQ(failureOf<db::DbError>([&] { addPayment(database.connection, QStringLiteral("1103050001")); }), kLocked);
    other.executeScript(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(receipts(database.connection).isEmpty());
}

// The disk has 256 KiB to spare. The first payment fits, but 200 rows of 4000 characters, about
// 800 KB, do not. The earlier payment must survive the failed save.
TEST(FullDisk, RollsTheSaveBackWithAClearText)
{
    TestDatabase template_;
    // Closed before copying, so that no connection is using the file while it is read.
    template_.connection.close();
    const qint64 size = QFileInfo(template_.path()).size();
    SmallFileSystem disk(size + 256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    const QString path = disk.path(QStringLiteral("wex.pvd"));
    ASSERT_TRUE(QFile::copy(template_.path(), path));
    db::Connection connection;
    connection.open(path, TestDatabase::kKey);
    addPayment(connection, QStringLiteral("1103050001"));

    // The disk may fill up during the inserts or only at the commit; both are inside the lambda,
    // so either failure is caught.
    const QString message = failureOf<db::DbError>([&] {
        db::Transaction saving(connection);
        for (int i = 0; i < 200; ++i)
            connection.execute(QStringLiteral("insert into [老人缴费明细] ([合同号],[说明]) values ('010002',:sm)"),
                               {{QStringLiteral("sm"), QString(4000, QLatin1Char('x'))}});
        saving.commit();
    });

    EXPECT_EQ(message, kDiskFull);
    EXPECT_NE(sqlite3_get_autocommit(connection.handle()), 0);
    // Opening the file anew makes the checks below read from the disk and not from this
    // connection's cache.
    connection.close();
    connection.open(path, TestDatabase::kKey);
    EXPECT_EQ(receipts(connection), QStringList{QStringLiteral("1103050001")});
    EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// The refusal comes at opening, before any work could be lost. A read-only folder counts as well,
// because SQLite must create its journal beside the database.
TEST(ReadOnlyDatabase, IsRefusedWhenItIsOpened)
{
    struct Case {
        const char* what;
        bool folder;
    };
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.what);
        TestDatabase database;
        database.connection.close();
        const ReadOnly readOnly(c.folder ? QFileInfo(database.path()).absolutePath() : database.path());
        // Permission bits do not stop root, for instance.
        if (!readOnly.held())
            continue; // cannot be made read-only here
        db::Connection connection;
        EXPECT_EQ(failureOf<db::DbError>([&] { connection.open(database.path(), TestDatabase::kKey); }),
                  QStringLiteral("数据库文件“%1”无法以读写方式打开：文件或它所在的文件夹是只读的。"
                                 "请让当前用户对该文件和文件夹都有写入权限，然后重新启动本系统。")
                      .arg(database.path()));
        EXPECT_FALSE(connection.isOpen());
    }
}

TEST(FileModes, DatabaseJournalAndCopiesAreForTheirOwnerOnly)
{
    // Under this mask new files would normally get 0644, so 0600 can only come from the program
    // itself.
    const mode_t old = ::umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wex.pvd"));
    createDatabaseFile(path, TestDatabase::kKey, QStringLiteral("pw"));
    EXPECT_EQ(modeOf(path), 0600u);

    db::Connection connection;
    connection.open(path, TestDatabase::kKey);
    {
        // The journal exists while a changing transaction is open, so its mode is checked before
        // the commit.
        db::Transaction saving(connection);
        addPayment(connection, QStringLiteral("1103050001"));
        const QString journal = path + QStringLiteral("-journal");
        ASSERT_TRUE(QFileInfo::exists(journal));
        EXPECT_EQ(modeOf(journal), 0600u);
        saving.commit();
    }

    const QString copy = dir.filePath(QStringLiteral("wex.pvb"));
    // The target already exists and is made readable by everyone, so the copy must not take over
    // the mode of the file it replaces.
    writeFile(copy, "an earlier copy, readable by everyone");
    ::chmod(QFile::encodeName(copy).constData(), 0644);
    // An empty text means that the copy succeeded.
    EXPECT_TRUE(sys::copyFileAtomically(path, copy).isEmpty());
    EXPECT_EQ(modeOf(copy), 0600u);
    EXPECT_EQ(readAll(copy), readAll(path));
    ::umask(old);
}

// A source of 256 KiB cannot fit into a file system of 64 KiB, so the copy has to fail while
// writing.
TEST(FullDisk, ACopyThatDoesNotFitSaysTheDiskIsFull)
{
    SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big"));
    writeFile(source, QByteArray(256 * 1024, 'x'));
    const QString target = disk.path(QStringLiteral("wex.pvb"));
    EXPECT_EQ(sys::copyFileAtomically(source, target),
              QStringLiteral("文件“%1”没有写成：磁盘空间不足。请清理磁盘空间或换一个位置后再试。").arg(target));
    // Nothing may stay behind, neither part of the target nor a temporary file; hidden files are
    // listed too.
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
