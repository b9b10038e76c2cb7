#pragma once

#include "fees/settlement.h"
#include "platform/system/money.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The start of every payment: the lines of the mode written into
// [临时缴费明细] and what the settlement dialog is to be handed. Modes 1..4
// (the fee lists) and 5..8 (the resident page) make the same lines:
//   1, 5  the valid initial fee items, whatever [初始费] holds;
//   2, 6  the trial set of the fee rules;
//   3, 7  the residence set, paid up to the month after the last month line;
//   4, 8  the discharge set, paid up as far as its stay lines reach.
// Nullopt, with the working table untouched, when the contract has no resident.
std::optional<SettlementHandover> PrepareSettlement(db::Connection& connection, const QString& contractNo, int feeMode);

// The resident page's pending-fee list ([临时缴费明细1]) after a saved payment
// of modes 5..8: the fees now due (5 as a trial stay with the initial fees paid,
// 6 as a resident in the home), the items on account (7) or nothing (8). Returns
// the list's total.
Money RebuildPendingAfterPayment(db::Connection& connection, int feeMode, const QString& contractNo);
