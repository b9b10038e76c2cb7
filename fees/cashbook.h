#pragma once

#include "platform/system/money.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The cash book [老人现金记账]: one row per sum the home takes in or pays out,
// written by the settlement, the resident bank and the manual entries. No widgets here.
namespace fees {

// [类型] of a manual entry, the only kind the cash book itself changes.
inline const QString kManualEntry = QStringLiteral("现金记账");

// One row of [老人现金记账] as it is inserted.
struct CashBookRow {
    QString contractNo;   // [合同号]; empty for the home's own entries
    QString receipt;      // [单号]
    QString kind;         // [类型]
    QString date;         // [收款日期], "yyyy-mm-dd"
    QVariant settleDate;  // [结算日期], Null when there is none
    QString residentName; // [老人]
    QString receiver;     // [收款人], the operator
    QString item;         // [项目]
    Money due;            // [应收金额]
    Money discount;       // [优惠金额]
    Money paid;           // [实收金额]
    Money cash;           // [现金付款]
    Money card;           // [刷卡付款]
    Money bank;           // [老人银行]
    Money transfer;       // [转账付款]
    QString remark;       // [说明]
};

void InsertCashBookRow(db::Connection& connection, const CashBookRow& row);

// An item of [现金记账项目] beginning with "支出" is money paid out.
bool IsExpenseItem(const QString& item);
// The amount as stored: its absolute value, negative for an expense item,
// whatever sign was typed.
Money SignedEntryAmount(const QString& item, Money typed);

// A manual entry as the editor holds it.
struct CashEntry {
    QString contractNo;
    QString residentName; // trimmed
    QString date;         // "yyyy-mm-dd"; a modify keeps the stored one
    QString item;         // trimmed
    Money amount;         // as typed
    QString remark;       // trimmed
    QString operatorName;
};

// Why an entry cannot be saved, and which input to correct.
struct CashEntryRefusal {
    enum class Input { Item, Date };
    Input input;
    QString text;
};
// The checks of "确定" in their order: an item, and for a new entry a real date
// (the receipt number is drawn from it).
std::optional<CashEntryRefusal> CheckCashEntry(const CashEntry& entry, bool adding);

// A new entry, all or nothing: the next receipt number of the entry's date and
// the row booking the whole signed amount as cash. Returns the receipt number;
// throws db::DbError with nothing written.
QString AddCashEntry(db::Connection& connection, const CashEntry& entry);
// Changes the resident, item, amount and remark of the entry [编号] = id; its
// date, receipt number, type and operator stay.
void UpdateCashEntry(db::Connection& connection, int id, const CashEntry& entry);

} // namespace fees
