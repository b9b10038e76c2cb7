#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/keyderivation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace {

const QByteArray kPassphrase = "Pass-word 1";

// SQLCipher on its own, deriving the key from the passphrase itself.
sqlite3* openWithPassphrase(const QString& path, const QByteArray& passphrase)
{
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_key(handle, passphrase.constData(), int(passphrase.size())), SQLITE_OK);
    return handle;
}

TEST(KeyDerivation, AFileKeyedBySqlCipherItselfOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    sqlite3* handle = openWithPassphrase(path, kPassphrase);
    ASSERT_EQ(sqlite3_exec(handle, "create table t(x); insert into t values('旧文件')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);

    db::Connection connection;
    connection.open(path, kPassphrase);
    EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("旧文件"));
    connection.close();
    EXPECT_THROW(connection.open(path, "Pass-word 2"), db::DbError);
}

// Passphrases longer than SHA-1's block are hashed first; any bytes may stand in one.
TEST(KeyDerivation, EveryKindOfPassphraseGivesSqlCiphersOwnKey)
{
    const QList<QByteArray> passphrases = {"a", QByteArray(64, 'k'), QByteArray(65, 'k'), QByteArray(200, 'z'),
                                           QStringLiteral("养老院 密码 2026").toUtf8()};
    for (const QByteArray& passphrase : passphrases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.db"));
        sqlite3* handle = openWithPassphrase(path, passphrase);
        ASSERT_EQ(sqlite3_exec(handle, "create table t(x); insert into t values(7)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);

        db::Connection connection;
        EXPECT_NO_THROW(connection.open(path, passphrase)) << passphrase.size();
        EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toInt(), 7) << passphrase.size();
    }
}

TEST(KeyDerivation, ANewFileOpensWithThePassphraseAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.db"));
    db::Connection::create(path, kPassphrase);
    {
        db::Connection connection;
        connection.open(path, kPassphrase);
        connection.executeScript(QStringLiteral("create table t(x); insert into t values(42)"));
    }
    sqlite3* handle = openWithPassphrase(path, kPassphrase);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "select x from t", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 42);
    sqlite3_finalize(st);
    sqlite3_close(handle);
}

// Both SHA-1 engines give OpenSSL's own PBKDF2-HMAC-SHA1 key, for passphrases
// shorter and longer than a block and salts of every byte value.
TEST(KeyDerivation, BothEnginesGiveThePbkdf2Key)
{
    const QList<QByteArray> passphrases = {"a", "Pass-word 1", QByteArray(64, 'k'), QByteArray(65, 'k'),
                                           QStringLiteral("养老院 密码 2026").toUtf8()};
    const QList<QByteArray> salts = {QByteArray(db::kSaltSize, '\0'), QByteArray(db::kSaltSize, '\xff'),
                                     QByteArray("0123456789abcdef")};
    for (const QByteArray& passphrase : passphrases) {
        for (const QByteArray& salt : salts) {
            unsigned char key[32];
            ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), int(passphrase.size()),
                                             reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), 64000,
                                             sizeof key, key),
                      1);
            const QByteArray expected = "x'" + QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex() + salt.toHex()
                                        + "'";
            EXPECT_EQ(db::rawKeyText(passphrase, salt), expected) << passphrase.size() << " " << salt.toHex().constData();
            EXPECT_EQ(db::rawKeyText(passphrase, salt, db::Sha1Engine::Portable), expected)
                << passphrase.size() << " " << salt.toHex().constData();
        }
    }
}

} // namespace
