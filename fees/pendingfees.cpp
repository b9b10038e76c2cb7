/*
 * Replaces the contents of one of two working tables with a set of fee lines.
 * RebuildPendingFeeLines first computes what a resident owes, then hands the lines to
 * ReplaceFeeLines and returns the same result to its caller, so the table and the returned lines
 * agree.
 */
#include "fees/pendingfees.h"

#include "fees/feeinputs.h"

namespace fees {

void ReplaceFeeLines(db::Connection& connection, FeeLineTable table, const QVector<FeeLine>& lines)
{
    const bool payment = table == FeeLineTable::Payment;
    const QString deleteSql = payment ? QStringLiteral("delete from [临时缴费明细]")
                                      : QStringLiteral("delete from [临时缴费明细1]");
    // No column names are given, so the seven values must stay in the order of the table's
    // columns.
    const QString insertSql = payment ? QStringLiteral("insert into [临时缴费明细] values(:xh,:lx,:zt,:je,:sm,:ybh,:fymc)")
                                      : QStringLiteral("insert into [临时缴费明细1] values(:xh,:lx,:zt,:je,:sm,:ybh,:fymc)");
    // Delete and inserts are committed together, after the last line; an empty list just leaves
    // the table empty.
    db::Transaction transaction(connection);
    connection.execute(deleteSql);
    int number = 0;
    for (const FeeLine& line : lines) {
        connection.execute(insertSql, {{QStringLiteral("xh"), ++number},
                                       {QStringLiteral("lx"), line.kind},
                                       {QStringLiteral("zt"), line.state},
                                       {QStringLiteral("je"), line.amount.toVariant()},
                                       {QStringLiteral("sm"), line.description},
                                       {QStringLiteral("ybh"), line.originalNumber},
                                       {QStringLiteral("fymc"), line.feeName}});
    }
    transaction.commit();
}

FeesDue RebuildPendingFeeLines(db::Connection& connection, const QString& contractNo, const QString& state)
{
    // ReplaceFeeLines opens its own transaction inside this one, so db::Transaction has to allow
    // nesting.
    db::Transaction transaction(connection);
    FeesDue due = ComputeFeesDue(connection, contractNo, state);
    ReplaceFeeLines(connection, FeeLineTable::Pending, due.lines);
    transaction.commit();
    return due;
}

} // namespace fees
