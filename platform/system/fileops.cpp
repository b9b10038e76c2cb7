/*
 * Replaces a target file only once its copy is complete, and guards a database file with an flock
 * on a lock file beside it. SessionLock adds its path to a process-wide set once the lock is taken
 * and removes it on destruction. sessionHolder asks that set first and probes the lock file only
 * when the path is not in it.
 */
#include "platform/system/fileops.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {
namespace {

const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString writeFailure(const QString& targetPath, qint64 needed, const QString& reason)
{
    // Asks about the folder, as the target itself may not exist after a failed write.
    const QStorageInfo volume(QFileInfo(targetPath).absolutePath());
    if (volume.isValid() && volume.bytesAvailable() < needed)
        return QStringLiteral("文件“%1”没有写成：磁盘空间不足。请清理磁盘空间或换一个位置后再试。").arg(targetPath);
    return QStringLiteral("无法写入文件“%1”（%2）。").arg(targetPath, reason);
}

// The lock files this process holds, by canonical path.
QSet<QString>& heldHere()
{
    static QSet<QString> held;
    return held;
}

QString canonical(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist, so the absolute path stands in.
    // Links to one lock file give the same key.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

} // namespace

QString copyFileAtomically(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取文件“%1”（%2）。").arg(sourcePath, source.errorString());
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件“%1”（%2）。").arg(targetPath, target.errorString());
    // Before the first byte: an earlier file of that name may have been readable by others.
    target.setPermissions(kOwnerOnly);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = source.read(buffer, sizeof buffer);
        if (read < 0) {
            target.cancelWriting();
            return QStringLiteral("无法读取文件“%1”（%2）。").arg(sourcePath, source.errorString());
        }
        if (read == 0)
            break;
        // A short write leaves the file in error, and the commit below refuses it.
        if (target.write(buffer, read) != read)
            break;
    }
    if (!target.commit())
        return writeFailure(targetPath, source.size(), target.errorString());
    return {};
}

QString sessionLockPath(const QString& databaseFile) { return databaseFile + QStringLiteral(".lock"); }

std::unique_ptr<SessionLock> SessionLock::acquire(const QString& databaseFile, QString* error)
{
    const QString path = sessionLockPath(databaseFile);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. `error` stays untouched here,
    // unlike after a failed open. An flock belongs to the open file description, so a second
    // acquire in this process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    const QString key = canonical(path);
    heldHere().insert(key);
    return std::unique_ptr<SessionLock>(new SessionLock(fd, key));
}

SessionLock::~SessionLock()
{
    heldHere().remove(path_);
    ::close(fd_); // lets go of the lock
}

SessionHolder sessionHolder(const QString& databaseFile)
{
    const QString path = sessionLockPath(databaseFile);
    // Must come before the probe: a new descriptor conflicts with this process's own lock as well,
    // which would then read as AnotherProcess.
    if (heldHere().contains(canonical(path)))
        return SessionHolder::ThisProcess;
    // A holder always has the file; looking must not make one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SessionHolder::Nobody;
    // A shared lock is refused while an exclusive one is held, and probes do not block each other.
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return free ? SessionHolder::Nobody : SessionHolder::AnotherProcess;
}

} // namespace sys
