/*
 * Tests backup, restore and compaction on real files in a temporary folder with a data and a
 * backup subfolder. The functions close and reopen the connection around a change of the database
 * file, through a Link that pairs a release with a reconnect step. After a failure the tests
 * compare the message, the bytes of the database and the folder's entries, so that neither a
 * changed file nor a left-over goes unnoticed. Failed reconnects are simulated by a Link that
 * refuses a given number of times.
 */
#include "admin/maintenance.h"
#include "homedata/database_file.h"
#include "platform/db/error.h"
#include "tests/support/failure_message.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Users see these texts, and the tests compare them word for word.
const QString kNotABackup = QStringLiteral("所选文件不是本系统的备份文件，或密码不符，不能恢复！");
const QString kCompactionFailed = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");

// A file that cannot be opened gives an empty array and no error.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden entries and folders are included, so temporary files left by an operation show up.
// Sorting by name makes the result comparable.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A link whose first reconnects fail, as when the new file cannot be opened.
maintenance::Link failingLink(db::Connection& connection, int failures)
{
    // The count sits behind a shared pointer so that copies of the link use it up together. With
    // 1, the first reconnect throws and the second really reopens; with 2, both the new file and
    // the one put back fail to open. Releasing works normally.
    auto left = std::make_shared<int>(failures);
    maintenance::Link direct = maintenance::directLink(connection);
    return {connection, direct.release, [left, reopen = direct.reconnect] {
                if ((*left)-- > 0)
                    throw db::DbError(QStringLiteral("打不开"));
                reopen();
            }};
}

// The database itself is data/wex.pvd, and a successful backup is backup/wex.pvb. Tests expect
// just these names in the two folders after an operation.
class MaintenanceFiles : public ::testing::Test {
protected:
    MaintenanceFiles() { QDir().mkpath(backupFolder()); }

    QString backupFolder() const { return db.folder() + QStringLiteral("backup"); }
    QString dataFolder() const { return db.folder() + QStringLiteral("data"); }
    void addResident(const QString& contract, const QString& name)
    {
        db.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名]) values (:hth,:xm)"),
                {{QStringLiteral("hth"), contract}, {QStringLiteral("xm"), name}});
    }
    // Names in the order of the contract numbers, so results do not depend on the order of
    // insertion.
    QStringList residents()
    {
        QStringList names;
        db::Statement& st = db.connection.statement(QStringLiteral("select [姓名] from [老人信息] order by [合同号]"));
        while (st.step())
            names.append(st.columnValue(0).toString());
        st.reset();
        return names;
    }

    TestDatabase db;
};

TEST_F(MaintenanceFiles, BackupTwiceLeavesOneCopyEqualToTheDatabase)
{
    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    maintenance::backupDatabase(db.connection, backupFolder());
    addResident(QStringLiteral("010002"), QStringLiteral("李四"));
    // The second call names the same folder with a slash at the end and must meet the same file.
    // The copy then equals the current database with both residents, so it was replaced and not
    // kept or added to.
    maintenance::backupDatabase(db.connection, backupFolder() + QLatin1Char('/'));

    EXPECT_EQ(entriesOf(backupFolder()), QStringList{QStringLiteral("wex.pvb")});
    EXPECT_EQ(bytesOf(backupFolder() + QStringLiteral("/wex.pvb")), bytesOf(db.path()));
    EXPECT_TRUE(db.connection.isOpen());
}

TEST_F(MaintenanceFiles, BackupRefusesAFolderItCannotUse)
{
    struct Case {
        QString folder;
        QString message;
    };
    const QString missing = db.folder() + QStringLiteral("nowhere");
    const std::vector<Case> cases = {
        {missing, QStringLiteral("数据备份失败：备份路径“%1”不存在。").arg(missing)},
        {QString(), QStringLiteral("数据备份失败：没有指定备份路径。")},
        {QStringLiteral("  "), QStringLiteral("数据备份失败：没有指定备份路径。")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::backupDatabase(db.connection, c.folder); }), c.message);
    }
    // A mistyped folder is reported and not created.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(entriesOf(backupFolder()).isEmpty());
}

TEST_F(MaintenanceFiles, BackupWaitsForAnOpenTransaction)
{
    // Held open on the connection to be backed up. Copying now would catch a half-written state,
    // so the backup is refused before any file appears.
    db::Transaction writing(db.connection);
    EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::backupDatabase(db.connection, backupFolder()); }),
              QStringLiteral("数据备份失败：数据库正在写入数据，请稍后再试。"));
    EXPECT_TRUE(entriesOf(backupFolder()).isEmpty());
}

TEST_F(MaintenanceFiles, ABackupWhileAnotherProgramWritesTheFileFails)
{
    db::Connection other;
    other.open(db.path(), TestDatabase::kKey);
    // An exclusive transaction of another connection keeps this one from getting the lock it needs
    // for a consistent copy.
    other.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));

    const QString message = failureOf<maintenance::Failure>([&] { maintenance::backupDatabase(db.connection, backupFolder()); });

    // Released before the checks, so the other connection no longer holds the file. Only the start
    // of the message is compared, as the rest describes the database error.
    other.executeScript(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("数据备份失败："))) << message.toStdString();
    EXPECT_TRUE(entriesOf(backupFolder()).isEmpty());
    EXPECT_EQ(db.connection.transactionDepth(), 0);
}

TEST_F(MaintenanceFiles, AFailedBackupCopySaysSoAndKeepsWhatWasThere)
{
    QDir(backupFolder()).mkdir(QStringLiteral("wex.pvb")); // nothing can take this name
    const QString message = failureOf<maintenance::Failure>([&] { maintenance::backupDatabase(db.connection, backupFolder()); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("数据备份失败：无法写入文件"))) << message.toStdString();
    EXPECT_TRUE(QFileInfo(backupFolder() + QStringLiteral("/wex.pvb")).isDir());
    // Just the folder that was in the way is left; no partly written copy stays beside it.
    EXPECT_EQ(entriesOf(backupFolder()), QStringList{QStringLiteral("wex.pvb")});
}

TEST_F(MaintenanceFiles, RestoreBringsTheBackupsDataBack)
{
    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    maintenance::backupDatabase(db.connection, backupFolder());
    // The data now differ from the backup in both directions: 张三 is missing and 李四 is new. A
    // restore must reverse both and not merge the two.
    db.exec(QStringLiteral("delete from [老人信息]"));
    addResident(QStringLiteral("010002"), QStringLiteral("李四"));

    maintenance::restoreDatabase(maintenance::directLink(db.connection), backupFolder() + QStringLiteral("/wex.pvb"));

    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
    // The backup is copied and not moved, so it can be used again.
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + QStringLiteral("/wex.pvb")));
}

// The files fail at different stages: the first is no database at all, the second does not open
// with our password, and the third opens but lacks our tables. All give the same message, and the
// running database is compared byte for byte after each one.
TEST_F(MaintenanceFiles, RestoreRefusesAFileThatIsNotOurBackup)
{
    const QString garbage = backupFolder() + QStringLiteral("/garbage.pvb");
    writeBytes(garbage, QByteArray(8192, 'x'));
    const QString otherKey = backupFolder() + QStringLiteral("/otherkey.pvb");
    createDatabaseFile(otherKey, "another-key-99", QStringLiteral("pw"));
    const QString foreign = backupFolder() + QStringLiteral("/foreign.pvb");
    db::Connection::create(foreign, TestDatabase::kKey); // right password, none of our tables

    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    const QByteArray before = bytesOf(db.path());
    for (const QString& file : {garbage, otherKey, foreign}) {
        EXPECT_EQ(
            failureOf<maintenance::Failure>([&] { maintenance::restoreDatabase(maintenance::directLink(db.connection), file); }),
            kNotABackup)
            << file.toStdString();
        EXPECT_EQ(bytesOf(db.path()), before);
        ASSERT_TRUE(db.connection.isOpen());
        EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
        EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
    }
}

TEST_F(MaintenanceFiles, RestoreNeedsAFileName)
{
    struct Case {
        QString name;
        QString message;
    };
    const QString missing = backupFolder() + QStringLiteral("/missing.pvb");
    const std::vector<Case> cases = {
        {QStringLiteral(" "), QStringLiteral("恢复文件名称不能为空！")},
        {missing, QStringLiteral("数据恢复失败：恢复文件“%1”不存在。").arg(missing)},
        {backupFolder(), QStringLiteral("数据恢复失败：恢复文件“%1”不存在。").arg(backupFolder())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf<maintenance::Failure>(
                      [&] { maintenance::restoreDatabase(maintenance::directLink(db.connection), c.name); }),
                  c.message);
    EXPECT_TRUE(db.connection.isOpen());
}

TEST_F(MaintenanceFiles, ARestoreThatCannotReconnectPutsTheOldFileBack)
{
    // The backup is taken before the resident is added. If its file were still in place after the
    // failure, the list of residents would be empty.
    maintenance::backupDatabase(db.connection, backupFolder());
    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    const QByteArray before = bytesOf(db.path());

    const QString message = failureOf<maintenance::Failure>(
        [&] { maintenance::restoreDatabase(failingLink(db.connection, 1), backupFolder() + QStringLiteral("/wex.pvb")); });

    EXPECT_EQ(message, QStringLiteral("数据恢复失败：打不开"));
    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(bytesOf(db.path()), before);
    EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
}

TEST_F(MaintenanceFiles, CompactionShrinksTheFileAndKeepsTheData)
{
    // A working file left by an interrupted compaction must not stop the next one, and it has to
    // be gone afterwards.
    writeBytes(dataFolder() + QStringLiteral("/wex1.pvd"), "left over");
    {
        // One transaction for the 2000 rows avoids a commit per row. The numbers are padded to six
        // digits and run from 020000 to 021999.
        db::Transaction filling(db.connection);
        for (int i = 0; i < 2000; ++i)
            addResident(QStringLiteral("%1").arg(20000 + i, 6, 10, QLatin1Char('0')), QString(200, QLatin1Char('x')));
        filling.commit();
    }
    // Deleting leaves the pages in the file as free space, which is what the compaction is to
    // recover.
    db.exec(QStringLiteral("delete from [老人信息] where [合同号]<>'020000'"));
    db.exec(QStringLiteral("update [老人信息] set [姓名]='王五'"));
    db.exec(QStringLiteral("insert into [民族] ([内容]) values ('测试')"));
    const QString schema = QStringLiteral("select group_concat(sql,';') from sqlite_master");
    // SQLite keeps the counters of its autoincrement columns here. If they were lost in the
    // compacted file, numbers already used could be given out again.
    const QString counters = QStringLiteral("select group_concat(name||'='||seq) from sqlite_sequence");
    const QVariant schemaBefore = db.scalar(schema);
    const QVariant countersBefore = db.scalar(counters);
    const qint64 sizeBefore = QFileInfo(db.path()).size();

    maintenance::compactDatabase(maintenance::directLink(db.connection));

    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
    EXPECT_LT(QFileInfo(db.path()).size(), sizeBefore / 4);
    EXPECT_EQ(residents(), QStringList{QStringLiteral("王五")});
    EXPECT_EQ(db.scalar(schema), schemaBefore);
    EXPECT_EQ(db.scalar(counters), countersBefore);
    EXPECT_EQ(db.scalar(QStringLiteral("select [最多床位] from [系统参数]")).toInt(), 4);

    db::Connection withKey;
    // The compacted file still has to open with the same password; a copy written without it or
    // with another one would fail here.
    EXPECT_NO_THROW(withKey.open(db.path(), TestDatabase::kKey));
}

TEST_F(MaintenanceFiles, AFailedCompactionKeepsTheOriginalAndReconnects)
{
    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    const QByteArray before = bytesOf(db.path());

    // A left-over that cannot be removed stops the compaction before it starts.
    QDir(dataFolder()).mkpath(QStringLiteral("wex1.pvd/inside"));
    EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::compactDatabase(maintenance::directLink(db.connection)); }),
              kCompactionFailed);
    EXPECT_EQ(bytesOf(db.path()), before);
    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
    // Cleared away so that the second half gets past this obstacle and fails only after the files
    // have been exchanged.
    QDir(dataFolder() + QStringLiteral("/wex1.pvd")).removeRecursively();

    // The compacted file is swapped in but cannot be opened: the original goes back.
    EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::compactDatabase(failingLink(db.connection, 1)); }),
              kCompactionFailed);
    EXPECT_EQ(bytesOf(db.path()), before);
    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
}

TEST_F(MaintenanceFiles, ACompactionWhileAnotherProgramReadsTheFileFails)
{
    addResident(QStringLiteral("010001"), QStringLiteral("张三"));
    const QByteArray before = bytesOf(db.path());
    db::Connection other;
    other.open(db.path(), TestDatabase::kKey);
    // The transaction takes its read lock with the select and holds it until the commit. That is
    // enough to stop a compaction, even though the other program writes nothing.
    other.executeScript(QStringLiteral("BEGIN; select count(*) from [老人信息];"));

    EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::compactDatabase(maintenance::directLink(db.connection)); }),
              kCompactionFailed);

    // The other program lets go before the file is compared and read again.
    other.executeScript(QStringLiteral("COMMIT"));
    EXPECT_EQ(bytesOf(db.path()), before);
    ASSERT_TRUE(db.connection.isOpen());
    EXPECT_EQ(residents(), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
}

// Both reconnects fail, first to the compacted file and then to the original. Each reason gets its
// own line under the usual message, the connection stays closed, and the database file is
// nevertheless in its place.
TEST_F(MaintenanceFiles, ACompactionThatCannotReconnectAtAllSaysWhy)
{
    const QString message = failureOf<maintenance::Failure>([&] { maintenance::compactDatabase(failingLink(db.connection, 2)); });
    EXPECT_EQ(message, kCompactionFailed + QStringLiteral("\n打不开\n打不开"));
    EXPECT_FALSE(db.connection.isOpen());
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
}

TEST_F(MaintenanceFiles, CompactionWaitsForAnOpenTransaction)
{
    // An open transaction on the same connection would be lost if it were closed for the exchange,
    // so the compaction refuses and leaves the connection open.
    db::Transaction writing(db.connection);
    EXPECT_EQ(failureOf<maintenance::Failure>([&] { maintenance::compactDatabase(maintenance::directLink(db.connection)); }),
              kCompactionFailed);
    EXPECT_TRUE(db.connection.isOpen());
    EXPECT_EQ(entriesOf(dataFolder()), QStringList{QStringLiteral("wex.pvd")});
}

} // namespace
