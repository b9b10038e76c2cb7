/*
 * Checks the daily database backup at two levels. BackupDatabaseFile and PurgeOldBackups run on
 * small plain files with the day passed in, while BackupOnExit runs on a real test database and
 * takes the day from the clock, which those tests fix and then release with an empty time. Source,
 * backup folder and copies all lie in a temporary directory that goes away with each test.
 */
#include "mainwin/exitbackup.h"

#include "platform/system/clock.h"
#include "tests/support/file_bytes.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The mask drops the file type and keeps the permission bits. If stat fails, the zeroed struct
// gives 0, which equals neither of the modes expected below.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

class ExitBackup : public ::testing::Test {
protected:
    QString source() const { return dir.filePath(QStringLiteral("wex.pvd")); }
    QString folder() const { return dir.filePath(QStringLiteral("kzbak")); }
    QString inFolder(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    const QDate today{2011, 3, 5};
};

TEST(ExitBackupName, IsWexAndTheDay)
{
    // Year, month and day take two digits each, so 2011-03-05 becomes 110305.
    EXPECT_EQ(DailyBackupName(QDate(2011, 3, 5)), QStringLiteral("wex110305.pvb"));
    EXPECT_EQ(DailyBackupName(QDate(2009, 12, 31)), QStringLiteral("wex091231.pvb"));
}

TEST_F(ExitBackup, CreatesTheFolderAndCopiesByteForByte)
{
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The backup folder does not exist yet, so the call has to make it.
    writeFile(source(), QByteArray("database \0 bytes", 16));
    BackupDatabaseFile(source(), folder(), today);
    EXPECT_EQ(readAll(inFolder(QStringLiteral("wex110305.pvb"))), readAll(source()));
}

TEST_F(ExitBackup, SecondExitOfTheDayReplacesTheCopy)
{
    writeFile(source(), "first");
    BackupDatabaseFile(source(), folder(), today);
    writeFile(source(), "second, longer");
    BackupDatabaseFile(source(), folder(), today);
    // A single entry also shows that no temporary file is left beside the copy.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("wex110305.pvb")});
    EXPECT_EQ(readAll(inFolder(QStringLiteral("wex110305.pvb"))), QByteArray("second, longer"));
}

TEST_F(ExitBackup, PurgeDeletesBackupsOf31DaysAndMore)
{
    QDir().mkpath(folder());
    // Counted from 2011-03-05, 31 days back is 2 February and 30 days back is 3 February, so the
    // limit falls between these two names. other.pvb goes although it lacks the wex prefix, and
    // the .pvb.bak file stays whatever its age.
    const QHash<QString, int> ageInDays{
        {QStringLiteral("wex110202.pvb"), 31}, {QStringLiteral("other.pvb"), 45},
        {QStringLiteral("wex110203.pvb"), 30}, {QStringLiteral("wex110305.pvb"), 0},
        {QStringLiteral("notes.txt"), 90},     {QStringLiteral("wex110101.pvb.bak"), 90},
    };
    for (auto it = ageInDays.begin(); it != ageInDays.end(); ++it)
        writeFile(inFolder(it.key()), "x");
    // A directory with a matching ending is not in the table, so it would count as 365 days old,
    // and it must still stay.
    QDir().mkpath(inFolder(QStringLiteral("old.pvb")));
    const QDate day = today;
    // The files were all written a moment ago, so the callback supplies their ages in place of the
    // real creation days.
    PurgeOldBackups(folder(), today, [&](const QFileInfo& file) {
        return day.addDays(-ageInDays.value(file.fileName(), 365));
    });
    QStringList left = QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("notes.txt"), QStringLiteral("old.pvb"),
                                 QStringLiteral("wex110101.pvb.bak"), QStringLiteral("wex110203.pvb"),
                                 QStringLiteral("wex110305.pvb")}));
}

TEST_F(ExitBackup, FailedCopyPurgesNothing)
{
    QDir().mkpath(folder());
    writeFile(inFolder(QStringLiteral("wex000101.pvb")), "last good backup");
    const QDate muchLater = QDate::currentDate().addDays(60); // the file is 60 days old by then
    // The source does not exist, so the copy fails, and the purge that follows a good copy must
    // not run.
    BackupDatabaseFile(dir.filePath(QStringLiteral("missing.pvd")), folder(), muchLater);
    EXPECT_TRUE(QFileInfo::exists(inFolder(QStringLiteral("wex000101.pvb"))));
    EXPECT_FALSE(QFileInfo::exists(inFolder(DailyBackupName(muchLater))));

    // The same file now goes, which proves it was old enough and that only the failed copy had
    // kept it.
    PurgeOldBackups(folder(), muchLater); // what a good copy would have been followed by
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("wex000101.pvb"))));
}

TEST_F(ExitBackup, FolderThatCannotBeMadeStopsQuietly)
{
    writeFile(source(), "data");
    const QString blocked = dir.filePath(QStringLiteral("file-not-folder"));
    writeFile(blocked, "x");
    BackupDatabaseFile(source(), blocked, today);
    // Only the last level of the folder path may be made. Here its parents are missing too, so
    // nothing is created, not even the first level.
    BackupDatabaseFile(source(), dir.filePath(QStringLiteral("no/such/level")), today);
    EXPECT_EQ(readAll(blocked), QByteArray("x"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

TEST_F(ExitBackup, NewFileIsCreatedToday)
{
    writeFile(source(), "data");
    EXPECT_EQ(FileCreationDay(QFileInfo(source())), QDateTime::currentDateTimeUtc().date());
}

TEST_F(ExitBackup, OnExitClosesTheConnectionAndCopiesItsFile)
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','x')"));
    // BackupOnExit takes no day, so the fixed clock decides the name wex110305.pvb.
    sys::setFixedNow(QDateTime(today, QTime(18, 0)));
    BackupOnExit(database.connection, folder());
    sys::setFixedNow({});
    EXPECT_FALSE(database.connection.isOpen());
    EXPECT_EQ(readAll(inFolder(QStringLiteral("wex110305.pvb"))), readAll(database.path()));
}

TEST_F(ExitBackup, AConnectionAlreadyClosedStillHasItsFileBackedUp)
{
    TestDatabase database;
    // A closed connection must still lead to the path of its database file.
    database.connection.close();
    sys::setFixedNow(QDateTime(today, QTime(18, 0)));
    BackupOnExit(database.connection, folder());
    sys::setFixedNow({});
    EXPECT_FALSE(database.connection.isOpen());
    EXPECT_EQ(readAll(inFolder(QStringLiteral("wex110305.pvb"))), readAll(database.path()));
}

// The rounds rely on tables a and b having equally many rows in every committed state. A copy
// caught in the middle of a commit would show a difference or fail the integrity check, and
// repeating it gives the timing more chances to go wrong.
TEST_F(ExitBackup, EachCopyTakenWhileAnotherProgramCommitsIsOneCommittedState)
{
    TestDatabase database;
    database.exec(QStringLiteral("create table [a] ([v] text)"));
    database.exec(QStringLiteral("create table [b] ([v] text)"));
    SecondCopy writer;
    ASSERT_TRUE(writer.keepWriting(database.path(), TestDatabase::kKey));

    sys::setFixedNow(QDateTime(today, QTime(18, 0)));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // BackupOnExit closes the connection, so each round opens it again.
        database.connection.open(database.path(), TestDatabase::kKey);
        BackupOnExit(database.connection, folder());
        db::Connection copy;
        copy.open(inFolder(QStringLiteral("wex110305.pvb")), TestDatabase::kKey);
        EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(copy.scalar(QStringLiteral("select (select count(*) from [a])-(select count(*) from [b])")).toInt(), 0);
    }
    sys::setFixedNow({});
}

TEST_F(ExitBackup, CopiesAndTheirFolderAreForTheOwnerOnly)
{
    writeFile(source(), "data");
    QDir().mkpath(folder());
    writeFile(inFolder(QStringLiteral("wex110305.pvb")), "an earlier copy of the day");
    // The earlier copy can be read by others, so overwriting it without resetting its mode would
    // leave it that way.
    QFile::setPermissions(inFolder(QStringLiteral("wex110305.pvb")), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    BackupDatabaseFile(source(), folder(), today);
    EXPECT_EQ(modeOf(inFolder(QStringLiteral("wex110305.pvb"))), 0600u);

    // The mode is checked on a folder the backup makes itself, since the other one came from
    // mkpath.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    BackupDatabaseFile(source(), fresh, today);
    EXPECT_EQ(modeOf(fresh), 0700u);
}

} // namespace
