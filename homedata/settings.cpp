/*
 * Works out where the program's files lie, from the executable's folder and the user's
 * configuration folder, and obtains the database password. A non-empty environment variable wins
 * over the key file; when neither is there, ensureDatabasePassword() creates the file with a
 * random key. Problems are thrown as SettingError with a text for the operator.
 */
#include "homedata/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <sodium.h>

namespace settings {
namespace {

const char* const kPasswordVariable = "WEXAR_DB_PASSWORD";

QByteArray readKeyFile(const QString& path)
{
    const QFileInfo info(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // One group or other bit is enough to refuse the file: mode 600 passes, 640 does not.
    if (info.permissions() & others)
        throw SettingError(QStringLiteral("密码文件“%1”可被其他用户读取，请执行 chmod 600 后再启动。").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SettingError(QStringLiteral("密码文件“%1”无法读取。").arg(path));
    // The line break an editor adds ends the line; it is not part of the key,
    // which means exactly what the same text in the environment means.
    QByteArray key = file.readAll();
    // Only one line break is removed: "abc\r\n" gives "abc", but "abc\n\n" keeps its first "\n".
    if (key.endsWith('\n'))
        key.chop(key.endsWith("\r\n") ? 2 : 1);
    if (key.isEmpty())
        throw SettingError(QStringLiteral("密码文件“%1”是空的。").arg(path));
    return key;
}

} // namespace

QString programFolder()
{
    // Also asked before the application object exists, when start-up begins
    // opening the database file; the running program's file is the same either way.
    QString folder = QCoreApplication::instance()
                         ? QCoreApplication::applicationDirPath()
                         : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    // Only the root folder already ends in '/'. The paths below append their names directly and
    // rely on the slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString databasePath() { return programFolder() + QStringLiteral("data/wex.pvd"); }

QString backupFolder() { return programFolder() + QStringLiteral("backup"); }

QString keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/wexar/db.key");
}

QByteArray databasePassword()
{
    // A variable set to an empty value counts as not set, and the key file is used.
    const QByteArray fromEnvironment = qgetenv(kPasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString path = keyFilePath();
    if (!QFileInfo::exists(path))
        throw SettingError(
            QStringLiteral("没有设置数据库密码：请设置环境变量 %1 或密码文件“%2”。").arg(QLatin1String(kPasswordVariable), path));
    return readKeyFile(path);
}

// Inner blanks are allowed: " ab" shrinks from 3 bytes to 2 and gives true, "a b" gives false.
bool hasSurroundingBlanks(const QByteArray& password)
{
    return !password.isEmpty() && password.trimmed().size() != password.size();
}

QByteArray ensureDatabasePassword()
{
    const QString path = keyFilePath();
    // An existing key file is not replaced, since a database encrypted with its key could no
    // longer be opened. If that file is empty or unreadable, databasePassword() throws instead.
    if (!qgetenv(kPasswordVariable).isEmpty() || QFileInfo::exists(path))
        return databasePassword();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray key = randomPassword(12).toLatin1();
    // QSaveFile writes to a temporary file and renames it in commit(), which also reports an
    // earlier write error, so no half-written key file appears under the real name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SettingError(QStringLiteral("密码文件“%1”无法写入。").arg(path));
    // Set before the key is written; readKeyFile() refuses a file with any group or other
    // permission.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // readKeyFile() drops this line break again, so later runs get the same key as the one
    // returned here.
    file.write(key + '\n');
    if (!file.commit())
        throw SettingError(QStringLiteral("密码文件“%1”无法写入。").arg(path));
    return key;
}

QString randomPassword(int length)
{
    // Leaves out I, O, l, o, 0 and 1, which are easily confused when read or typed; 56 characters
    // remain.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    if (sodium_init() < 0)
        throw SettingError(QStringLiteral("随机数发生器无法初始化。"));
    QString out;
    // sizeof counts the closing zero byte, so 57 - 1 gives indexes 0..55. randombytes_uniform()
    // picks each of them with equal chance, which a plain remainder would not.
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return out;
}

} // namespace settings
