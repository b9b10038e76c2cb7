/*
 * Runs the program that creates a new database as a separate process and then makes a backup with
 * the maintenance code. The steps build on each other: the command must end with code 0 before its
 * folders and its database file are examined.
 */
#include "admin/maintenance.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The creation command of a new installation, run from a program folder of its own.
TEST(CreationCommand, MakesTheDataAndBackupFoldersSoTheFirstBackupSucceeds)
{
    QTemporaryDir program;
    const QString command = program.filePath(QStringLiteral("wexar-newdb"));
    // The command is copied so that the folders it makes beside itself land in the temporary
    // folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(WEXAR_NEWDB), command));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WEXAR_DB_PASSWORD"), QStringLiteral("install-key-42"));
    env.insert(QStringLiteral("WEXAR_ADMIN_PASSWORD"), QStringLiteral("admin-pass"));
    // Whatever the command keeps under HOME goes into the temporary folder too and disappears with
    // it.
    env.insert(QStringLiteral("HOME"), program.path());
    run.setProcessEnvironment(env);
    run.start(command, {});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const QString backupFolder = program.filePath(QStringLiteral("backup"));
    EXPECT_TRUE(QFileInfo(backupFolder).isDir());
    db::Connection connection;
    // Opening with the same key shows that the file was created with the password from the
    // environment.
    connection.open(program.filePath(QStringLiteral("data/wex.pvd")), "install-key-42");
    EXPECT_NO_THROW(maintenance::backupDatabase(connection, backupFolder));
    EXPECT_TRUE(QFileInfo::exists(maintenance::backupFilePath(backupFolder)));
}

} // namespace
