/*
 * Creates the encrypted database file from the built-in schema script and tells whether an open
 * database has the tables of that script. For the check, the same script is run into an in-memory
 * SQLite database and both sides are read back in the same text form, so a schema change needs no
 * second list here. The expected side is built once on a worker thread and shared by later checks
 * through one future.
 */
#include "homedata/database_file.h"

#include "homedata/passwords.h"
#include "homedata/resources.h"
#include "homedata/settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <algorithm>
#include <future>
#include <mutex>
#include <sqlite3.h>

namespace {

// Each table with its columns ("name type"), in the order of the file.
using Tables = QList<QPair<QString, QStringList>>;

// Each result row becomes one string with its columns joined by blanks. A NULL reads as empty
// text, so a first column declared "id TEXT not null" gives "0 id TEXT 1  0", with two blanks
// around the absent default.
QStringList rowsOf(sqlite3* handle, const QString& sql)
{
    QStringList rows;
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
        throw db::DbError(db::describeFailure(handle, sqlite3_errcode(handle)));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList fields;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            fields.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        rows.append(fields.join(QLatin1Char(' ')));
    }
    // Finalised before rc is examined, so a failed step releases the statement as well.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw db::DbError(db::describeFailure(handle, rc));
    return rows;
}

Tables tablesOf(sqlite3* handle)
{
    Tables tables;
    // The name filter leaves out SQLite's own tables, such as sqlite_sequence.
    const QStringList names = rowsOf(
        handle, QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
    for (const QString& name : names) {
        // cid, name, type, not null, default, key: the whole declaration of each column.
        tables.append({name, rowsOf(handle, QStringLiteral("PRAGMA table_info(\"%1\")").arg(name))});
    }
    return tables;
}

// The schema as the program makes it, built in memory.
Tables buildExpectedTables()
{
    sqlite3* handle = nullptr;
    sqlite3_open(":memory:", &handle);
    const int rc = sqlite3_exec(handle, schemaScript().toUtf8().constData(), nullptr, nullptr, nullptr);
    // An SQL error and a script that makes no table both end as an empty list, which is reported
    // after the handle is closed.
    Tables made = rc == SQLITE_OK ? tablesOf(handle) : Tables();
    sqlite3_close(handle);
    if (made.isEmpty())
        throw db::DbError(QStringLiteral("程序中的数据库结构有误。"));
    return made;
}

// Holds an empty future until prepareSchemaCheck() has filled it.
std::shared_future<Tables>& expectedTablesBuilt()
{
    static std::shared_future<Tables> built;
    return built;
}

const Tables& expectedTables()
{
    // get() needs a future with a state, so the build is started here if nobody has done it yet. A
    // build that failed throws its error again on each call.
    prepareSchemaCheck();
    return expectedTablesBuilt().get();
}

} // namespace

void prepareSchemaCheck()
{
    static std::once_flag started;
    // Callers arriving together wait only until the future is assigned, not until the schema is
    // built.
    std::call_once(started, [] { expectedTablesBuilt() = std::async(std::launch::async, buildExpectedTables).share(); });
}

QString schemaScript()
{
    // Must come before the resource path is opened, because resources in a static library are not
    // registered by themselves.
    ensureResources();
    QFile file(QStringLiteral(":/app/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("程序中缺少数据库结构。"));
    return QString::fromUtf8(file.readAll());
}

// Tables the schema does not know are ignored. Within a known table an extra, missing, retyped or
// moved column counts as a difference, because the whole column lists are compared.
QString schemaShortfall(db::Connection& connection)
{
    const Tables actual = tablesOf(connection.handle());
    if (actual.isEmpty())
        return QStringLiteral("其中没有任何数据表");
    for (const auto& [name, columns] : expectedTables()) {
        const auto found = std::find_if(actual.begin(), actual.end(), [&](const auto& t) { return t.first == name; });
        if (found == actual.end())
            return QStringLiteral("缺少数据表“%1”").arg(name);
        if (found->second != columns)
            return QStringLiteral("数据表“%1”的列与本系统不符").arg(name);
    }
    return {};
}

void requireCompleteSchema(db::Connection& connection)
{
    const QString shortfall = schemaShortfall(connection);
    if (!shortfall.isEmpty())
        throw db::DbError(QStringLiteral("数据库文件“%1”不是完整的本系统数据库（%2）。"
                                         "请用备份恢复该文件，或用建库程序重新建立数据库。")
                              .arg(connection.path(), shortfall));
}

void createDatabaseFile(const QString& path, const QByteArray& key, const QString& superUserPassword)
{
    // Such a key is easily lost between the environment, the key file and an editor.
    if (settings::hasSurroundingBlanks(key))
        throw db::DbError(QStringLiteral("数据库密码的开头或结尾有空格，没有建立数据库。请去掉这些空格后再建立。"));
    // Stands outside the try block, so when an existing file is refused the handler below does not
    // delete it.
    db::Connection::create(path, key);
    try {
        db::Connection connection;
        connection.open(path, key);
        // Schema and super user are committed together. On an exception the transaction and then
        // the connection are destroyed before the handler removes the file.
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
