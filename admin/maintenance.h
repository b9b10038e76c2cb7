#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace db {
class Connection;
}

// Backup, restore, compaction and clean-up of the running program's database file.
namespace maintenance {

// A maintenance command that was not done; the message is what the operator is shown.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// How the program lets go of its database file and takes it back.
struct Link {
    db::Connection& connection;
    // Closes everything that reads through the connection, then the connection.
    std::function<void()> release;
    // Opens the connection again on its file with the program's password; throws db::DbError.
    std::function<void()> reconnect;
};

// A link for a bare connection: closes it, and reopens it on the file and key it has now.
Link directLink(db::Connection& connection);

// wex.pvb in the folder: the fixed name makes a new backup replace the last one.
QString backupFilePath(const QString& folder);
// data/wex1.pvd beside the database file.
QString compactionFilePath(const QString& databaseFile);

// Copies the database file to wex.pvb in the folder. The earlier backup is replaced
// only by a complete copy. Refuses an empty or missing folder and a connection in
// the middle of a transaction.
void backupDatabase(db::Connection& connection, const QString& folder);

// Puts the backup file in place of the database file and reconnects. The file must
// open with the program's password, pass the integrity check and hold every table
// of the system with its columns; otherwise, while another copy of the program
// works on the database, and on any other failure, the program goes on with the
// database it had.
void restoreDatabase(const Link& link, const QString& backupFile);

// Rewrites the database into data/wex1.pvd with the same key and swaps it in. On
// failure, and while another copy of the program works on the database, the
// original file stays and the program is connected to it again.
void compactDatabase(const Link& link);

// The record tables the clean-up empties, in its order.
const QStringList& recordTables();
// Frees every bed and empties the record tables, all or nothing; throws db::DbError,
// or Failure while another copy of the program works on the database.
void cleanUpDatabase(db::Connection& connection);

// The running program's side, used by the maintenance windows.

// The data module's link: every shared dataset closes with mainADOC, which reopens
// on the same file with the same password. `released` turns true once the program
// has let go of the file.
Link programLink(bool& released);

// "backup" in the program's folder, where backup and restore start.
QString defaultBackupFolder();

} // namespace maintenance
