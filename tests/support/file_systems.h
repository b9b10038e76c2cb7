#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Real conditions of the file system for the tests of full disks and read-only
// files. Mounting needs root; where it is refused the test skips.

// A tmpfs of `bytes` mounted on a temporary folder for the object's lifetime.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// A file or folder that nobody may write, root included, for the object's
// lifetime: its write bits are cleared, and for root it is bound read-only onto itself.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path) : path_(QFile::encodeName(path))
    {
        struct stat st {};
        ::stat(path_.constData(), &st);
        mode_ = st.st_mode & 07777;
        ::chmod(path_.constData(), mode_ & ~mode_t(0222));
        if (::geteuid() != 0) {
            held_ = true;
            return;
        }
        bound_ = ::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) == 0;
        held_ = bound_ && ::mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnly()
    {
        if (bound_)
            ::umount2(path_.constData(), MNT_DETACH);
        ::chmod(path_.constData(), mode_);
    }
    bool held() const { return held_; }

private:
    QByteArray path_;
    mode_t mode_ = 0;
    bool bound_ = false;
    bool held_ = false;
};
