#include "platform/db/connection.h"

#include "platform/db/error.h"
#include "platform/db/keyderivation.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <future>
#include <mutex>
// SQLCipher calls the HMAC_CTX functions, which OpenSSL 3 marks deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace db {
namespace {

// Long enough for a backup or a look-up of another connection to finish.
constexpr int kBusyTimeoutMs = 3000;
constexpr int kBusyPollMs = 5;

// Tries again every few milliseconds, so a lock that comes and goes between
// another program's commits is found free.
int waitForLock(void*, int tries)
{
    if (tries * kBusyPollMs >= kBusyTimeoutMs)
        return 0;
    ::usleep(kBusyPollMs * 1000);
    return 1;
}

QString readOnlyMessage(const QString& path)
{
    return QStringLiteral("数据库文件“%1”无法以读写方式打开：文件或它所在的文件夹是只读的。"
                          "请让当前用户对该文件和文件夹都有写入权限，然后重新启动本系统。")
        .arg(path);
}

QString describeOpenFailure(int rc, const QString& path)
{
    switch (rc) {
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件“%1”无法打开：密码不正确或文件不是本系统的数据库。").arg(path);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库文件“%1”正被其他程序使用，无法打开。请关闭其他使用该文件的程序后再试。").arg(path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return readOnlyMessage(path);
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件“%1”已损坏，无法打开。请用最近的备份恢复数据库文件。").arg(path);
    default:
        return QStringLiteral("数据库文件“%1”无法打开：%2").arg(path, QString::fromUtf8(sqlite3_errstr(rc)));
    }
}

// Opens the file with its key and proves the key by reading the schema. With
// the file's salt the key is derived here, the way SQLCipher would.
sqlite3* openKeyed(const QString& path, const QByteArray& key, const QByteArray& salt)
{
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        QByteArray keyText = salt.isEmpty() || isRawKeyText(key) ? key : rawKeyText(key, salt);
        rc = sqlite3_key(handle, keyText.constData(), int(keyText.size()));
        sodium_memzero(keyText.data(), size_t(keyText.size()));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_handler(handle, waitForLock, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        throw DbError(describeOpenFailure(rc, path));
    }
    // SQLite falls back to reading silently; the first save would then fail.
    // The journal is made beside the file, so its folder must be writable too.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (sqlite3_db_readonly(handle, "main") == 1 || ::access(folder.constData(), W_OK) != 0) {
        sqlite3_close(handle);
        throw DbError(readOnlyMessage(path));
    }
    return handle;
}

bool inTransaction(sqlite3* handle) { return sqlite3_get_autocommit(handle) == 0; }

// Sets up in OpenSSL what SQLCipher's first read of a file sets up: its
// algorithms, AES-256-CBC and HMAC-SHA1, through the calls SQLCipher makes
// (the one-shot HMAC() would load OpenSSL's MAC interface as well).
void wakeCipher()
{
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    const unsigned char key[32] = {};
    const unsigned char iv[16] = {};
    if (EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new()) {
        EVP_CipherInit_ex(cipher, EVP_aes_256_cbc(), nullptr, key, iv, 0);
        EVP_CIPHER_CTX_free(cipher);
    }
    if (HMAC_CTX* mac = HMAC_CTX_new()) {
        HMAC_Init_ex(mac, key, sizeof key, EVP_sha1(), nullptr);
        HMAC_CTX_free(mac);
    }
}

// The one opening started ahead, on a thread of its own, until an open() of the
// same file with the same key and check takes it. One that is not taken is closed.
class OpeningAhead {
public:
    using Opening = std::future<std::unique_ptr<Connection>>;

    // An opening not taken is waited for when the program ends, and OpenSSL would
    // tear itself down then, under it. Set up here first, OpenSSL is left to end
    // with the process; set up earlier, it is torn down only after this object.
    OpeningAhead() { OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

    void start(const QString& path, const QByteArray& key, Connection::Check check, Opening opening)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        drop();
        path_ = path;
        key_ = key;
        check_ = check;
        opening_ = std::move(opening);
    }

    // The connection opened ahead for this file, key and check, or null when
    // none was; throws what opening or checking it threw.
    std::unique_ptr<Connection> take(const QString& path, const QByteArray& key, Connection::Check check)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!opening_.valid())
            return nullptr;
        if (path != path_ || key != key_ || check != check_) {
            drop();
            return nullptr;
        }
        return std::exchange(opening_, {}).get();
    }

    ~OpeningAhead() { drop(); }

private:
    void drop()
    {
        if (!opening_.valid())
            return;
        try {
            std::exchange(opening_, {}).get();
        } catch (...) {
            // It failed; an opening that needs the file says why.
        }
    }

    std::mutex mutex_;
    QString path_;
    QByteArray key_;
    Connection::Check check_ = nullptr;
    Opening opening_;
};

OpeningAhead& openingAhead()
{
    static OpeningAhead ahead;
    return ahead;
}

} // namespace

QString describeFailure(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库文件正被其他程序占用，本次操作没有完成，数据没有改动。"
                              "请稍后再试；如果一直这样，请关闭其他使用该数据库的程序。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间已满，本次操作没有保存，数据没有改动。请清理磁盘空间后再试。");
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件是只读的，本次操作没有保存。"
                              "请检查数据库文件和它所在文件夹的写入权限，然后重新启动本系统。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法在数据库所在的文件夹中建立临时文件，本次操作没有保存。"
                              "请检查该文件夹的写入权限和磁盘空间后再试。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时出错（磁盘已满或有故障），本次操作没有保存。请检查磁盘后再试。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，无法读取。请退出本系统，用最近的备份恢复数据库文件。");
    default:
        return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
}

Connection::~Connection() { close(); }

void Connection::open(const QString& path, const QByteArray& key, Check check)
{
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("数据库文件“%1”不存在。").arg(path));
    if (const std::unique_ptr<Connection> ahead = openingAhead().take(path, key, check))
        takeOver(*ahead);
    else
        openNow(path, key, check);
}

void Connection::openNow(const QString& path, const QByteArray& key, Check check)
{
    db_ = openKeyed(path, key, fileSalt(path));
    path_ = path;
    key_ = key;
    // A larger page cache keeps decrypted pages between the queries of one list or rebuild.
    sqlite3_exec(db_, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    if (!check)
        return;
    try {
        check(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Connection::takeOver(Connection& other)
{
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
    key_ = std::move(other.key_);
    statements_ = std::exchange(other.statements_, {});
    transactionDepth_ = std::exchange(other.transactionDepth_, 0);
}

void Connection::openAhead(const QString& path, const QByteArray& key, Check check)
{
    openingAhead().start(path, key, check, std::async(std::launch::async, [path, key, check] {
                             // Beside the key derivation rather than after it.
                             const auto cipher = std::async(std::launch::async, wakeCipher);
                             auto connection = std::make_unique<Connection>();
                             connection->openNow(path, key, check);
                             return connection;
                         }));
}

void Connection::create(const QString& path, const QByteArray& key)
{
    // Made here, readable by its owner only; its journal takes the same mode.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (QFileInfo::exists(path))
            throw DbError(QStringLiteral("数据库文件“%1”已经存在，不能覆盖。").arg(path));
        throw DbError(QStringLiteral("数据库文件“%1”无法建立：文件夹不存在或不可写。").arg(path));
    }
    ::close(fd);
    try {
        QByteArray salt(kSaltSize, '\0');
        if (sodium_init() < 0)
            throw DbError(QStringLiteral("无法产生数据库文件的密钥。"));
        randombytes_buf(salt.data(), size_t(salt.size()));
        sqlite3_close(openKeyed(path, key, salt));
    } catch (const DbError&) {
        QFile::remove(path);
        throw;
    }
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
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(describeFailure(db_, rc));
}

qint64 Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.requireOpen();
    name_ = QStringLiteral("t%1").arg(connection_.transactionDepth_ + 1);
    outermost_ = connection_.transactionDepth_ == 0 && !inTransaction(connection_.handle());
    connection_.executeScript(QStringLiteral("SAVEPOINT ") + name_);
    ++connection_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (done_ || !connection_.isOpen())
        return;
    const QByteArray undo = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_).toUtf8();
    sqlite3_exec(connection_.handle(), undo.constData(), nullptr, nullptr, nullptr);
    end();
}

void Transaction::commit()
{
    try {
        connection_.executeScript(QStringLiteral("RELEASE ") + name_);
    } catch (const DbError&) {
        // A commit refused for a lock leaves the transaction open; what it
        // held must not be written by whatever the session does next. An
        // inner savepoint is undone by the destructor.
        if (outermost_)
            end();
        throw;
    }
    end();
}

void Transaction::end()
{
    --connection_.transactionDepth_;
    done_ = true;
    // The outermost savepoint is the transaction: nothing may stay pending after it.
    if (outermost_ && inTransaction(connection_.handle()))
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace db
