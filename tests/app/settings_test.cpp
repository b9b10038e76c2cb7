/*
 * Covers where the database password comes from, how operator passwords are hashed and checked,
 * and the creation of a database file. The settings tests run in a temporary configuration folder
 * with the password variable unset, so they meet neither the user's key file nor a real password.
 * The variable takes precedence over the key file, and the file is refused when others can read
 * it.
 */
#include "app/database_file.h"
#include "app/passwords.h"
#include "app/settings.h"
#include "platform/db/error.h"
#include "tests/support/test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the configuration folder and the password variable at a test's own values.
class SettingsEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both variables belong to the whole process, so their values are kept for TearDown to put
        // back.
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        savedPassword = qgetenv("WEXAR_DB_PASSWORD");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qunsetenv("WEXAR_DB_PASSWORD");
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", savedConfig);
        // qgetenv gives an empty array for an unset variable, so an empty value is put back by
        // unsetting it.
        if (savedPassword.isEmpty())
            qunsetenv("WEXAR_DB_PASSWORD");
        else
            qputenv("WEXAR_DB_PASSWORD", savedPassword);
    }

    QTemporaryDir config;
    QByteArray savedConfig;
    QByteArray savedPassword;
};

TEST_F(SettingsEnvironment, NoSettingIsAClearError)
{
    try {
        settings::databasePassword();
        // Reached only when no exception came; the test then fails and does not pass silently.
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
    // Masks the two read permissions of group and others; an empty result means that neither is
    // set.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(settings::databasePassword(), key);
    EXPECT_EQ(settings::ensureDatabasePassword(), key); // kept, not regenerated
}

// Starts from a valid key file and only widens its permissions, so the exception can come from
// nothing else.
TEST_F(SettingsEnvironment, ReadableByOthersIsRefused)
{
    settings::ensureDatabasePassword();
    QFile file(settings::keyFilePath());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_THROW(settings::databasePassword(), settings::SettingError);
}

// A key file exists too, so this shows precedence and not a mere fallback. The value has 19
// characters, so the 12 of a generated key are not demanded of the variable.
TEST_F(SettingsEnvironment, EnvironmentVariableWins)
{
    settings::ensureDatabasePassword();
    qputenv("WEXAR_DB_PASSWORD", "from-env-any-length");
    EXPECT_EQ(settings::databasePassword(), "from-env-any-length");
}

// Two hashes of "123" differ because each has its own salt, so hashes cannot be compared with each
// other; VerifyPassword has to be used. A trailing blank counts, as the text is not trimmed here.
TEST(Passwords, HashIsSaltedAndExact)
{
    const QString a = HashPassword("123");
    const QString b = HashPassword("123");
    EXPECT_TRUE(a.startsWith("$argon2id$"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(VerifyPassword(a, "123").matches);
    EXPECT_FALSE(VerifyPassword(a, "123").wasPlain);
    EXPECT_FALSE(VerifyPassword(a, "123 ").matches);
    EXPECT_FALSE(VerifyPassword(a, "").matches);
}

// A stored value that is not a hash is compared as plain text, case and blanks included, and
// wasPlain reports that to the caller.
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
    const QString stored =
        t.scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'").toString();
    EXPECT_TRUE(VerifyPassword(stored, TestDatabase::kSuperUserPassword).matches);
    EXPECT_FALSE(VerifyPassword(stored, TestDatabase::kSuperUserPassword).wasPlain);
}

// A new file holds one operator, so the statements need no where clause. The changed password
// serves as a mark that would be lost if the file were created anew.
TEST(DatabaseFile, ExistingFileIsNeverOverwritten)
{
    TestDatabase t;
    t.exec("update [操作人员] set [操作密码]='kept'");
    // The file is closed before the creation is tried, so the refusal is not owed to this
    // connection holding it.
    t.connection.close();
    EXPECT_THROW(createDatabaseFile(t.path(), TestDatabase::kKey, "x"), db::DbError);
    t.connection.open(t.path(), TestDatabase::kKey);
    EXPECT_EQ(t.scalar("select [操作密码] from [操作人员]").toString(), "kept");
}

} // namespace
