#pragma once

#include "fees/feerules.h"
#include "platform/db/connection.h"

#include <QVector>

namespace fees {

// One row of the arrears list without the resident's columns.
struct ArrearsCharge {
    Money amount;        // [欠费金额], negative for a refund
    QString description; // [说明]
};

// The residence set's charges of one resident, its monthly fees as one row of
// the months completed since the paid-up date.
QVector<ArrearsCharge> ArrearsChargesOf(const FeeInputs& inputs);

// Empties [老人欠费清单] and refills it for every resident in "入住" or "请假",
// in contract-number order, in one transaction. Returns the rows written.
int RebuildArrearsList(db::Connection& connection, int refundThreshold);

} // namespace fees
