#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Connection;
}

// Writes a new database file from the schema, encrypted with `key`, with the
// seeded rows and the super user whose password is stored as its hash.
// Refuses an existing file and a key with blanks around it (DbError).
void createDatabaseFile(const QString& path, const QByteArray& key, const QString& superUserPassword);

// The schema script of every table, with its seeded rows.
QString schemaScript();

// What keeps the open database from being a whole database of this system:
// the first table of the schema it lacks, or whose columns differ; empty when
// every table is there with its columns in order.
QString schemaShortfall(db::Connection& connection);
// Starts building, on a thread of its own, what schemaShortfall() compares
// with; the first check waits for it.
void prepareSchemaCheck();

// Throws db::DbError naming the file and the shortfall when schemaShortfall()
// finds one (an empty file, a foreign or partial database).
void requireCompleteSchema(db::Connection& connection);
