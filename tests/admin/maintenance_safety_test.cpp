/*
 * These tests run the backup, restore, compaction and clean-up functions directly, without their
 * windows, against a temporary database holding 300 residents. Most of them make a backup, change
 * the live data so that it differs, start a command that must be refused, and then compare the
 * database file byte for byte with a copy read just before. The refusals come from spoilt backups,
 * from a backup lacking tables and from a second program holding the database. The last test is
 * the counterpart: with only this process's own session open, compaction, restore and clean-up
 * must all go through.
 */
#include "admin/maintenance.h"
#include "platform/db/error.h"
#include "platform/system/fileops.h"
#include "tests/support/file_bytes.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString kNotABackup = QStringLiteral("所选文件不是本系统的备份文件，或密码不符，不能恢复！");
const QString kCompactionFailed = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");

// Masking a file's permissions with this must give nothing: neither the group nor other users may
// read or write it.
const QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

// Runs the command and returns the message of a maintenance or database error, or an empty string
// if nothing was thrown. Comparing the result with an expected text therefore also fails when the
// command wrongly succeeds. Other exception types pass through to the test framework.
QString failureOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const maintenance::Failure& f) {
        return f.message();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return {};
}

class MaintenanceSafety : public ::testing::Test {
protected:
    MaintenanceSafety()
    {
        // The contract numbers run from 010000 to 010299, padded to six digits so that comparing
        // them as text follows their numeric order. The names of 100 characters make the file big
        // enough to be damaged in its middle.
        QDir().mkpath(backupFolder());
        db::Transaction filling(db.connection);
        for (int i = 0; i < 300; ++i)
            db.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名]) values (:hth,:xm)"),
                    {{QStringLiteral("hth"), QStringLiteral("%1").arg(10000 + i, 6, 10, QLatin1Char('0'))},
                     {QStringLiteral("xm"), QString(100, QChar(0x5F20))}});
        filling.commit();
    }

    QString backupFolder() const { return db.folder() + QStringLiteral("backup"); }
    QString backup() const { return backupFolder() + QStringLiteral("/wex.pvb"); }
    // Hidden files are listed too, so that leftovers of a refused command can't go unnoticed.
    QStringList dataFiles() const
    {
        return QDir(db.folder() + QStringLiteral("data")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    int residents() { return db.count(QStringLiteral("[老人信息]")); }

    TestDatabase db;
};

// Each file is a backup of the live database spoilt in its own way.
TEST_F(MaintenanceSafety, ADamagedOrPartialBackupIsRefusedAndTheDatabaseStaysAsItWas)
{
    maintenance::backupDatabase(db.connection, backupFolder());
    const QByteArray good = readAll(backup());
    ASSERT_GT(good.size(), 16 * 4096);

    QByteArray block = good;
    // Dividing and multiplying by 4096 rounds down to a block boundary: for 100000 bytes, 50000 /
    // 4096 gives 12, so the block starts at 49152.
    const qsizetype middle = block.size() / 2 / 4096 * 4096;
    block.replace(middle, 4096, QByteArray(4096, '\x5a'));
    QByteArray bit = good;
    // The exclusive or inverts exactly one bit, so this copy is sure to differ from the good one.
    bit[bit.size() - 100] = char(bit.at(bit.size() - 100) ^ 0x10);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> spoilt = {
        {"a 4 KB block overwritten in the middle", block},
        {"one bit flipped near the end", bit},
        {"cut off in the middle", good.left(good.size() / 2)},
    };

    // Leaves 010000 to 010100, which is 101 residents. The backup still holds 300, so a restore
    // that slipped through would show in the count as well as in the bytes.
    db.exec(QStringLiteral("delete from [老人信息] where [合同号]>'010100'"));
    const QByteArray live = readAll(db.path());
    for (const Case& c : spoilt) {
        SCOPED_TRACE(c.what);
        writeFile(backup(), c.bytes);
        EXPECT_EQ(failureOf([&] { maintenance::restoreDatabase(maintenance::directLink(db.connection), backup()); }),
                  kNotABackup);
        EXPECT_EQ(readAll(db.path()), live);
        ASSERT_TRUE(db.connection.isOpen());
        EXPECT_EQ(residents(), 101);
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("wex.pvd")});
    }
}

TEST_F(MaintenanceSafety, ABackupWithOnlySomeOfTheTablesIsRefused)
{
    // This file is made with the right key and has two genuine tables, so neither the password nor
    // damage can explain the refusal, only the tables that are absent.
    const QString partial = backupFolder() + QStringLiteral("/partial.pvb");
    db::Connection::create(partial, TestDatabase::kKey);
    {
        // The inner block ends this connection's lifetime before the restore reads the file.
        db::Connection made;
        made.open(partial, TestDatabase::kKey);
        for (const QString& table : {QStringLiteral("系统参数"), QStringLiteral("老人信息")})
            made.executeScript(db.scalar(QStringLiteral("select sql from sqlite_master where name=:n"),
                                         {{QStringLiteral("n"), table}})
                                   .toString());
    }
    const QByteArray live = readAll(db.path());
    EXPECT_EQ(failureOf([&] { maintenance::restoreDatabase(maintenance::directLink(db.connection), partial); }),
              kNotABackup);
    EXPECT_EQ(readAll(db.path()), live);
    EXPECT_EQ(residents(), 300);
}

TEST_F(MaintenanceSafety, AnotherRunningCopyStopsCompactionRestoreAndCleanUp)
{
    maintenance::backupDatabase(db.connection, backupFolder());
    db.exec(QStringLiteral("delete from [老人信息] where [合同号]>'010100'"));
    const QByteArray live = readAll(db.path());
    SecondCopy other;
    ASSERT_TRUE(other.holdSession(db.path()));

    const QString file = QDir::toNativeSeparators(db.path());
    // Compaction reports its general failure text here, while restore and clean-up each name the
    // file and say that another copy is using it.
    EXPECT_EQ(failureOf([&] { maintenance::compactDatabase(maintenance::directLink(db.connection)); }),
              kCompactionFailed);
    EXPECT_EQ(failureOf([&] { maintenance::restoreDatabase(maintenance::directLink(db.connection), backup()); }),
              QStringLiteral("数据恢复失败：数据库文件“%1”正由本系统的另一份程序使用，不能恢复数据。"
                             "请先退出另一份程序，然后再试。")
                  .arg(file));
    EXPECT_EQ(failureOf([&] { maintenance::cleanUpDatabase(db.connection); }),
              QStringLiteral("数据清理没有进行：数据库文件“%1”正由本系统的另一份程序使用，不能清理。"
                             "请先退出另一份程序，然后再试。")
                  .arg(file));

    EXPECT_EQ(readAll(db.path()), live);
    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(residents(), 101);
    // The lock file belongs to the other copy's session, which is still held, so it is the one
    // extra file expected.
    EXPECT_EQ(dataFiles(), (QStringList{QStringLiteral("wex.pvd"), QStringLiteral("wex.pvd.lock")}));
}

TEST_F(MaintenanceSafety, ThisCopysOwnSessionDoesNotStopThem)
{
    // With this mask new files would normally be readable by group and others, so the permission
    // checks below pass only if the commands restrict the files themselves.
    const mode_t mask = ::umask(022);
    maintenance::backupDatabase(db.connection, backupFolder());
    EXPECT_EQ(QFileInfo(backup()).permissions() & kOthers, QFile::Permissions());
    db.exec(QStringLiteral("delete from [老人信息]"));
    const auto session = sys::SessionLock::acquire(db.path());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(sys::sessionHolder(db.path()), sys::SessionHolder::ThisProcess);

    EXPECT_NO_THROW(maintenance::compactDatabase(maintenance::directLink(db.connection)));
    EXPECT_EQ(QFileInfo(db.path()).permissions() & kOthers, QFile::Permissions());
    EXPECT_NO_THROW(maintenance::restoreDatabase(maintenance::directLink(db.connection), backup()));
    EXPECT_EQ(QFileInfo(db.path()).permissions() & kOthers, QFile::Permissions());
    // All residents were deleted after the backup was made, so 300 can only come from the restored
    // file.
    EXPECT_EQ(residents(), 300);
    EXPECT_NO_THROW(maintenance::cleanUpDatabase(db.connection));
    EXPECT_EQ(residents(), 0);
    ::umask(mask);
}

} // namespace
