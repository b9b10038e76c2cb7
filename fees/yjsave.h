#pragma once

#include "platform/system/money.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Saving one payment of the settlement dialog: the lines of [临时缴费明细]
// become the resident's ledger, cash book and bank rows, and the resident's
// records move on by the dialog's mode. No widgets here.
namespace fees {

enum class PaymentWay { Cash, Card, ResidentBank, Transfer };

// The settlement dialog's modes 1..8; modes 5..8 are 1..4 opened from the resident page.
enum class SettlementKind { InitialFees = 1, Admission = 2, Monthly = 3, Discharge = 4 };
SettlementKind SettlementKindOf(int feeMode);

struct Payment {
    int feeMode = 0;
    QString contractNo;   // the dialog's 合同号, trimmed
    QString residentName; // the dialog's 老人, trimmed
    QString operatorName; // the operator logged in
    Money due;            // 应收: the sum of the lines paid now
    Money discount;       // 优惠
    PaymentWay way = PaymentWay::Cash;
    Money bankBalance;   // the resident's bank balance as the dialog shows it
    QString settleDate;  // "yyyy-mm-dd", kept with the cash-book row (not in monthly settlements)
    QString lastPayTime; // "yyyy-mm-dd", the paid-up date the save moves on from

    // What the resident pays; the amount tendered and the change are not kept.
    Money paid() const { return due - discount; }
};

// Why the payment cannot be saved, before anything is written: a discount outside
// 0..应收 (only 0 on a refund), or a bank balance that does not cover it.
std::optional<QString> PaymentRefusal(const Payment& payment);

struct SavedPayment {
    QString receiptNumber;
    QString state;             // the resident's state when the save changed it, else empty
    bool placeCleared = false; // building, room and bed emptied (discharged on holiday)
};

// Writes the whole payment in one transaction: the receipt number, a ledger row
// per line (a carried line replaces its earlier row), the cash-book row, the bank
// row when the resident's money pays, then by mode the resident's balance, paid-up
// date, initial-fee flag, state and bed, the settled services and leaves and the
// discharge record. On failure nothing of it is left and db::DbError is thrown.
SavedPayment SavePayment(db::Connection& connection, const Payment& payment);

} // namespace fees
