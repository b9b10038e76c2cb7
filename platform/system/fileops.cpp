#include "platform/system/fileops.h"

#include <QFile>
#include <QSaveFile>

namespace sys {

QString copyFileAtomically(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("无法读取文件“%1”（%2）。").arg(sourcePath, source.errorString());
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件“%1”（%2）。").arg(targetPath, target.errorString());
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
        return QStringLiteral("无法写入文件“%1”（%2）。").arg(targetPath, target.errorString());
    return {};
}

} // namespace sys
