#pragma once

#include <QByteArray>
#include <QString>

// Writes a new database file from the schema, encrypted with `key`, with the
// seeded rows and the super user whose password is stored as its hash.
// Refuses an existing file (DbError).
void createDatabaseFile(const QString& path, const QByteArray& key, const QString& superUserPassword);

// The schema script of every table, with its seeded rows.
QString schemaScript();
