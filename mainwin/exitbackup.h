#pragma once

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// The automatic backup of the database file when the program ends: one copy a
// day in a fixed folder, copies older than 30 days purged. Best effort: nothing
// here shows a message or throws.

// The folder "kzbak" in the user's home folder.
QString AutomaticBackupFolder();

// "wex" + yymmdd + ".pvb".
QString DailyBackupName(const QDate& day);

// The calendar day (UTC) a file was created: its birth time where the file
// system records one, else its modification time.
QDate FileCreationDay(const QFileInfo& file);

// Copies the file into the folder as the day's backup, replacing that day's
// earlier copy only once the new one is complete. False when it failed.
bool CopyDailyBackup(const QString& databaseFile, const QString& folder, const QDate& today);

// Deletes every *.pvb file of the folder created 31 or more days before today.
void PurgeOldBackups(const QString& folder, const QDate& today,
                     const std::function<QDate(const QFileInfo&)>& creationDay = FileCreationDay);

// Creates the folder (one level, for its owner only) when missing, copies, and
// purges only after a good copy, so that failing copies never eat the last good
// backups.
void BackupDatabaseFile(const QString& databaseFile, const QString& folder, const QDate& today);

// Backs the connection's file up into the folder with today's date, under a read
// transaction so that no other program writes meanwhile, then closes the
// connection. The connection stays closed.
void BackupOnExit(db::Connection& connection, const QString& folder = AutomaticBackupFolder());
