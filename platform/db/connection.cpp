#include "platform/db/connection.h"

#include "platform/db/error.h"
#include "platform/db/keyderivation.h"

#include <QFileInfo>
#include <sodium.h>
#include <sqlite3.h>

namespace db {
namespace {

QString describeOpenFailure(int rc, const QString& path)
{
    switch (rc) {
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件“%1”无法打开：密码不正确或文件不是本系统的数据库。").arg(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库文件“%1”正被其他程序使用，无法打开。").arg(path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件“%1”无法以读写方式打开。").arg(path);
    default:
        return QStringLiteral("数据库文件“%1”无法打开：%2").arg(path, QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

// Opens the file with its key and proves the key by reading the schema. With
// the file's salt the key is derived here, the way SQLCipher would.
sqlite3* openKeyed(const QString& path, const QByteArray& key, int flags, const QByteArray& salt)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) {
        QByteArray keyText = salt.isEmpty() || isRawKeyText(key) ? key : rawKeyText(key, salt);
        rc = sqlite3_key(handle, keyText.constData(), int(keyText.size()));
        sodium_memzero(keyText.data(), size_t(keyText.size()));
    }
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(handle, 2000);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        throw DbError(describeOpenFailure(rc, path));
    }
    return handle;
}

} // namespace

Connection::~Connection() { close(); }

void Connection::open(const QString& path, const QByteArray& key)
{
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("数据库文件“%1”不存在。").arg(path));
    db_ = openKeyed(path, key, SQLITE_OPEN_READWRITE, fileSalt(path));
    path_ = path;
    key_ = key;
    // A larger page cache keeps decrypted pages between the per-resident queries.
    sqlite3_exec(db_, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
}

void Connection::create(const QString& path, const QByteArray& key)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("数据库文件“%1”已经存在，不能覆盖。").arg(path));
    QByteArray salt(kSaltSize, '\0');
    if (sodium_init() < 0)
        throw DbError(QStringLiteral("无法产生数据库文件的密钥。"));
    randombytes_buf(salt.data(), size_t(salt.size()));
    sqlite3* handle = openKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, salt);
    sqlite3_close(handle);
}

void Connection::close()
{
    statements_.clear(); // finalizes every statement before the handle goes
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
    transactionDepth_ = 0;
}

void Connection::requireOpen() const
{
    if (!db_)
        throw DbError(QStringLiteral("数据库没有连接。"));
}

Statement& Connection::statement(const QString& sql)
{
    requireOpen();
    auto it = statements_.find(sql);
    if (it == statements_.end())
        it = statements_.insert(sql, std::make_shared<Statement>(db_, sql));
    return *it.value();
}

int Connection::execute(const QString& sql, const Params& params)
{
    Statement& st = statement(sql);
    st.bindAll(params);
    while (st.step()) {
    }
    st.reset();
    return sqlite3_changes(db_);
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    Statement& st = statement(sql);
    st.bindAll(params);
    QVariant result;
    if (st.step())
        result = st.columnValue(0);
    st.reset();
    return result;
}

void Connection::executeScript(const QString& sql)
{
    requireOpen();
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        throw DbError(message);
    }
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.requireOpen();
    name_ = QStringLiteral("t%1").arg(connection_.transactionDepth_ + 1);
    connection_.executeScript(QStringLiteral("SAVEPOINT ") + name_);
    ++connection_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (done_ || !connection_.isOpen())
        return;
    --connection_.transactionDepth_;
    const QByteArray undo = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_).toUtf8();
    sqlite3_exec(connection_.handle(), undo.constData(), nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    connection_.executeScript(QStringLiteral("RELEASE ") + name_);
    --connection_.transactionDepth_;
    done_ = true;
}

} // namespace db
