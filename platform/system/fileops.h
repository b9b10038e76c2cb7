#pragma once

#include <QString>
#include <memory>

namespace sys {

// Copies the file byte for byte into a temporary file beside the target and
// renames that into place only once it is complete, so a file already at the
// target survives any failure. The copy is readable by its owner only.
// Returns the reason of a failure, for the operator; empty on success.
QString copyFileAtomically(const QString& sourcePath, const QString& targetPath);

// The lock file beside a database file, held by the copy of the program that
// works on it: one operator at a time, and no file swapped under another copy.
QString sessionLockPath(const QString& databaseFile);

// An advisory lock on the database's lock file (made 0600), held until destroyed.
class SessionLock {
public:
    // Null when another process holds it. Throws nothing; `error` says why it
    // could not be taken for another reason (a folder that cannot be written).
    static std::unique_ptr<SessionLock> acquire(const QString& databaseFile, QString* error = nullptr);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

private:
    SessionLock(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    QString path_;
};

enum class SessionHolder { Nobody, ThisProcess, AnotherProcess };
// Who holds the session lock of the database file now; never takes it.
SessionHolder sessionHolder(const QString& databaseFile);

} // namespace sys
