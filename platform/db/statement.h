#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// SQL with ":name" parameters rewritten to numbered ones. A name may start with
// a digit (":1c"); a repeated name is one parameter.
struct ParsedSql {
    QString text;            // the statement as SQLite gets it
    QStringList names;       // distinct names, in order of first use; index+1 = number
};
ParsedSql parseNamedParameters(const QString& sql);

// One prepared statement with its parameters bound by name.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QStringList& parameterNames() const { return parsed_.names; }
    const QString& sql() const { return sql_; }

    // Binds every parameter from the map. A parameter without a value is an
    // error; so is a value for a name the statement does not have.
    void bindAll(const QVariantMap& values);

    // Steps once: true while a row is available.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    // The column of that name (the last one of a repeated name), -1 when there
    // is none; the names are read once per prepared statement.
    int columnIndex(const QString& name) const;
    QVariant columnValue(int i) const;

private:
    void bind(int index, const QVariant& value);
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* db_;
    QString sql_;
    ParsedSql parsed_;
    sqlite3_stmt* stmt_ = nullptr;
    mutable QHash<QString, int> columns_;
};

} // namespace db
