#include "tests/support/test_database.h"

#include "homedata/database_file.h"

#include <QDir>
#include <QFile>

namespace {

// The schema and the super user's hash are made once per test program; each test
// gets a copy of that file.
const QString& templateFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/template.pvd");
        createDatabaseFile(file, TestDatabase::kKey, TestDatabase::kSuperUserPassword);
        return file;
    }();
    return path;
}

} // namespace

TestDatabase::TestDatabase()
{
    QDir().mkpath(folder() + QStringLiteral("data"));
    if (!QFile::copy(templateFile(), path()))
        throw std::runtime_error("the test database could not be copied");
    QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    connection.open(path(), kKey);
}
