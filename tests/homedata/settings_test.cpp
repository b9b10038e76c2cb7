/*
 * Checks where the database key comes from, which keys a new database file accepts, and how user
 * passwords are stored and compared. The fixture moves the configuration folder to a temporary
 * directory and clears the key variable, so its tests begin with neither source set. They then
 * make a key file through ensureDatabasePassword or writeKeyFile and read it back through
 * databasePassword. The later tests pass the key directly or take a ready database from
 * TestDatabase.
 */
#include "homedata/database_file.h"
#include "homedata/passwords.h"
#include "homedata/settings.h"
#include "platform/db/error.h"
#include "tests/support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the configuration folder and the password variable at a test's own values.
class SettingsEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedPassword = qgetenv("WEXAR_DB_PASSWORD");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // A value from the developer's shell would win over the key file and hide what these tests
        // check.
        qunsetenv("WEXAR_DB_PASSWORD");
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedConfig);
        // qgetenv gives an empty array for an unset variable too, so an empty saved value goes
        // back as unset.
        if (savedPassword.isEmpty())
            qunsetenv("WEXAR_DB_PASSWORD");
        else
            qputenv("WEXAR_DB_PASSWORD", savedPassword);
    }

    // GoogleTest builds a new fixture for each test, so each one gets an empty folder and no key
    // file left by another.
    QTemporaryDir config;
    QByteArray savedConfig;
    QByteArray savedPassword;
};

TEST_F(SettingsEnvironment, NoSettingIsAClearError)
{
    try {
        settings::databasePassword();
        FAIL();
    } catch (const settings::SettingError& e) {
        EXPECT_TRUE(e.message().contains("WEXAR_DB_PASSWORD"));
    }
}

TEST_F(SettingsEnvironment, NewInstallationGetsAPrivateRandomKey)
{
    const QByteArray key = settings::ensureDatabasePassword();
    EXPECT_EQ(key.size(), 12);
    QFile file(settings::keyFilePath());
    // The mask leaves just the two read bits of group and others; empty flags mean that neither is
    // set.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(settings::databasePassword(), key);
    EXPECT_EQ(settings::ensureDatabasePassword(), key); // kept, not regenerated
}

TEST_F(SettingsEnvironment, ReadableByOthersIsRefused)
{
    settings::ensureDatabasePassword();
    QFile file(settings::keyFilePath());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_THROW(settings::databasePassword(), settings::SettingError);
}

TEST_F(SettingsEnvironment, EnvironmentVariableWins)
{
    settings::ensureDatabasePassword();
    qputenv("WEXAR_DB_PASSWORD", "from-env-any-length");
    EXPECT_EQ(settings::databasePassword(), "from-env-any-length");
}

void writeKeyFile(const QByteArray& content)
{
    QDir().mkpath(QFileInfo(settings::keyFilePath()).absolutePath());
    QFile file(settings::keyFilePath());
    // WriteOnly truncates, so the 5 bytes of the tabbed key leave nothing behind of the 16 written
    // before it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A usual umask leaves a new file readable by others, which databasePassword refuses.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(content);
}

// The same text means the same key whichever source holds it; the key file's
// final line break is the end of its line.
TEST_F(SettingsEnvironment, BothSourcesMeanTheSameKey)
{
    const QByteArray passwords[] = {"plain-key-12", "  spaced key  ", "\tkey\t"};
    for (const QByteArray& password : passwords) {
        SCOPED_TRACE(password.constData());
        qputenv("WEXAR_DB_PASSWORD", password);
        const QByteArray fromEnvironment = settings::databasePassword();
        // Left set, the variable would win over the file, and the loop below would compare it with
        // itself.
        qunsetenv("WEXAR_DB_PASSWORD");
        for (const QByteArray& ending : {QByteArray(), QByteArray("\n"), QByteArray("\r\n")}) {
            writeKeyFile(password + ending);
            EXPECT_EQ(settings::databasePassword(), fromEnvironment);
        }
        // Without this, two sources that trimmed the key alike would still agree.
        EXPECT_EQ(fromEnvironment, password);
    }
}

TEST(NewDatabase, RefusesAPasswordWithBlanksAround)
{
    QTemporaryDir dir;
    for (const QByteArray& key : {QByteArray(" key-123456"), QByteArray("key-123456 "), QByteArray("key-123456\n")}) {
        const QString path = dir.filePath(QStringLiteral("wex.pvd"));
        try {
            createDatabaseFile(path, key, QStringLiteral("pw"));
            ADD_FAILURE() << "created with " << key.constData();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("数据库密码的开头或结尾有空格，没有建立数据库。请去掉这些空格后再建立。"));
        }
        // The path is the same for each key: a file left behind would make the next creation fail
        // for being there, not for its blanks.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_NO_THROW(createDatabaseFile(dir.filePath(QStringLiteral("ok.pvd")), "key with inner blanks", QStringLiteral("pw")));
}

TEST(Passwords, HashIsSaltedAndExact)
{
    const QString a = HashPassword("123");
    const QString b = HashPassword("123");
    EXPECT_TRUE(a.startsWith("$argon2id$"));
    // A random salt goes into each hash, so equal passwords can't be found by comparing stored
    // texts; VerifyPassword has to do it.
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyPassword(a, "123").matches);
    EXPECT_FALSE(VerifyPassword(a, "123").wasPlain);
    EXPECT_FALSE(VerifyPassword(a, "123 ").matches);
    EXPECT_FALSE(VerifyPassword(a, "").matches);
}

TEST(Passwords, PlainStoredValueComparesExactly)
{
    EXPECT_TRUE(VerifyPassword("123", "123").matches);
    EXPECT_TRUE(VerifyPassword("123", "123").wasPlain);
    EXPECT_FALSE(VerifyPassword("123", "123 ").matches);
    EXPECT_FALSE(VerifyPassword("Abc", "abc").matches);
}

TEST(DatabaseFile, NewFileHoldsTheSuperUserAsAHash)
{
    TestDatabase t;
    const QString stored = t.scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'").toString();
    EXPECT_TRUE(VerifyPassword(stored, TestDatabase::kSuperUserPassword).matches);
    EXPECT_FALSE(VerifyPassword(stored, TestDatabase::kSuperUserPassword).wasPlain);
}

TEST(DatabaseFile, ExistingFileIsNeverOverwritten)
{
    TestDatabase t;
    t.exec("update [操作人员] set [操作密码]='kept'");
    t.connection.close();
    EXPECT_THROW(createDatabaseFile(t.path(), TestDatabase::kKey, "x"), db::DbError);
    // Opening with the old key also shows that the refused call did not change it.
    t.connection.open(t.path(), TestDatabase::kKey);
    EXPECT_EQ(t.scalar("select [操作密码] from [操作人员]").toString(), "kept");
}

} // namespace
