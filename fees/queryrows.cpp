/*
 * Binds parameters to a statement owned by the connection, steps through its rows and resets it on
 * destruction.
 */
#include "fees/queryrows.h"

#include "platform/db/error.h"

namespace fees {

QueryRows::QueryRows(db::Connection& connection, const QString& sql, const db::Params& params)
    : statement_(connection.statement(sql))
{
    statement_.bindAll(params);
}

QueryRows::~QueryRows() { statement_.reset(); }

bool QueryRows::next() { return statement_.step(); }

QVariant QueryRows::value(const QString& column) const
{
    // A negative index means the result has no such column.
    const int index = statement_.columnIndex(column);
    if (index < 0)
        throw db::DbError(QStringLiteral("查询结果中没有字段 [%1]").arg(column));
    return statement_.columnValue(index);
}

} // namespace fees
