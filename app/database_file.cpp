/*
 * Creates the database file, then fills it in one transaction with the embedded schema script and
 * the super user's row.
 */
#include "app/database_file.h"

#include "app/passwords.h"
#include "app/resources.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QFile>

QString schemaScript()
{
    ensureResources();
    QFile file(QStringLiteral(":/app/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("程序中缺少数据库结构。"));
    return QString::fromUtf8(file.readAll());
}

void createDatabaseFile(const QString& path, const QByteArray& key, const QString& superUserPassword)
{
    db::Connection::create(path, key);
    try {
        db::Connection connection;
        connection.open(path, key);
        // Declared after the connection, so an error destroys it first, while the connection still
        // exists; both are gone before the handler below removes the file.
        db::Transaction transaction(connection);
        connection.executeScript(schemaScript());
        connection.execute(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('超级用户',:czmm)"),
                           {{QStringLiteral("czmm"), HashPassword(superUserPassword)}});
        transaction.commit();
    } catch (...) {
        QFile::remove(path); // a half-made file must not look like a database
        throw;
    }
}
