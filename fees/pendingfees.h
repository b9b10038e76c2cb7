#pragma once

#include "fees/feerules.h"
#include "platform/db/connection.h"

#include <QString>
#include <QVector>

namespace fees {

// The two working tables of fee lines.
enum class FeeLineTable {
    Payment, // [临时缴费明细]: the lines of the payment being made
    Pending, // [临时缴费明细1]: the fees due of the resident selected on the main window
};

// Empties the table and writes the lines by column position, [序号] counting
// from 1, all in one transaction.
void ReplaceFeeLines(db::Connection& connection, FeeLineTable table, const QVector<FeeLine>& lines);

// Rebuilds [临时缴费明细1] for the resident under the rule set of the state text;
// returns the lines with their total for the page to show.
FeesDue RebuildPendingFeeLines(db::Connection& connection, const QString& contractNo, const QString& state);

} // namespace fees
