#pragma once

#include <QString>

namespace db {

// The one table of a select whose rows can be edited one by one: plain columns
// (no expression, alias or distinct) from exactly one table, with at most a
// where or an order by clause after it. Empty for any other statement.
QString editableTable(const QString& sql);

// The select `sql`, whose editable table is `table`, with that table's rowid
// put before its columns.
QString withRowid(const QString& sql, const QString& table);

} // namespace db
