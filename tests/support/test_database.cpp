#include "tests/support/test_database.h"

#include "app/database_file.h"

#include <QDir>

TestDatabase::TestDatabase()
{
    QDir().mkpath(folder() + QStringLiteral("data"));
    createDatabaseFile(path(), kKey, kSuperUserPassword);
    connection.open(path(), kKey);
}
