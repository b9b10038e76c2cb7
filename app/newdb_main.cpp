// Creates the database file of a new installation: data/wex.pvd below the
// program's folder, encrypted with the database password setting, and the
// backup folder beside data/.
#include "homedata/database_file.h"
#include "homedata/settings.h"
#include "platform/db/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = settings::databasePath();
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("数据库文件已经存在，没有改动：%1").arg(path)));
        return 1;
    }
    try {
        const QByteArray key = settings::ensureDatabasePassword();
        QString superUser = qEnvironmentVariable("WEXAR_ADMIN_PASSWORD");
        const bool generated = superUser.isEmpty();
        if (generated)
            superUser = settings::randomPassword(8);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Backups never create their folder, so the first one needs it here.
        QDir().mkpath(settings::backupFolder());
        createDatabaseFile(path, key, superUser);
        std::printf("%s\n", qPrintable(QStringLiteral("已建立数据库：%1").arg(path)));
        if (generated)
            std::printf("%s\n", qPrintable(QStringLiteral("“超级用户”的初始密码（只显示这一次）：%1").arg(superUser)));
        return 0;
    } catch (const settings::SettingError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    }
    return 1;
}
