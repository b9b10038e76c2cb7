#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QVariant>

namespace fees {

// Steps through the rows of a statement that the connection keeps prepared,
// reading the current row by column name. The statement is reset when done.
class QueryRows {
public:
    QueryRows(db::Connection& connection, const QString& sql, const db::Params& params = {});
    ~QueryRows();
    QueryRows(const QueryRows&) = delete;
    QueryRows& operator=(const QueryRows&) = delete;

    bool next();
    QVariant value(const QString& column) const;
    QVariant value(int column) const { return statement_.columnValue(column); }

private:
    db::Statement& statement_;
};

} // namespace fees
