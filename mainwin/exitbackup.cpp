/*
 * Makes the end-of-program copy of the database file and clears out old copies. BackupOnExit holds
 * a read transaction while BackupDatabaseFile prepares the folder, copies the file and, after a
 * successful copy, purges. The date is handed down from the top, so the name of the new copy and
 * the age limit follow from the same day.
 */
#include "mainwin/exitbackup.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/system/fileops.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

QString AutomaticBackupFolder() { return QDir::homePath() + QStringLiteral("/kzbak"); }

QString DailyBackupName(const QDate& day)
{
    // 5 March 2024 gives "wex240305.pvb". A second exit on that day yields the same name and
    // replaces the copy.
    return QStringLiteral("wex") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".pvb");
}

QDate FileCreationDay(const QFileInfo& file)
{
    QDateTime created = file.birthTime();
    if (!created.isValid())
        created = file.lastModified();
    return created.toUTC().date();
}

bool CopyDailyBackup(const QString& databaseFile, const QString& folder, const QDate& today)
{
    return sys::copyFileAtomically(databaseFile, QDir(folder).filePath(DailyBackupName(today))).isEmpty();
}

void PurgeOldBackups(const QString& folder, const QDate& today,
                     const std::function<QDate(const QFileInfo&)>& creationDay)
{
    const QDate limit = today.addDays(-30);
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pvb")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QDate created = creationDay(file);
        // With today 31 March the limit is 1 March: a file of 1 March stays, one of the day before
        // goes. A file without a valid date is kept.
        if (created.isValid() && limit > created)
            QFile::remove(file.absoluteFilePath());
    }
}

void BackupDatabaseFile(const QString& databaseFile, const QString& folder, const QDate& today)
{
    // mkdir() also returns false for a folder that already exists, so the else branch tells that
    // case from a real failure.
    if (QDir().mkdir(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    else if (!QFileInfo(folder).isDir())
        return;
    if (CopyDailyBackup(databaseFile, folder, today))
        PurgeOldBackups(folder, today);
}

void BackupOnExit(db::Connection& connection, const QString& folder)
{
    const QString databaseFile = connection.path();
    if (connection.transactionDepth() == 0 && !databaseFile.isEmpty()) {
        // The read transaction keeps every other program from writing while the
        // file is copied, so the copy is one committed state. A lock that does not
        // clear in time, or a file that no longer opens, skips the backup.
        try {
            if (!connection.isOpen())
                connection.open(databaseFile, connection.key());
            db::Transaction reading(connection);
            // A deferred SQLite transaction takes its lock at the first read. This query is that
            // read; its result is not needed.
            connection.scalar(QStringLiteral("select count(*) from sqlite_master"));
            BackupDatabaseFile(databaseFile, folder, sys::today());
            reading.commit();
        } catch (const db::DbError&) {
        }
    }
    connection.close();
}
