#pragma once

#include "platform/system/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The money the home keeps for its residents: deposits and withdrawals with
// their cash-book row, bank row and balance, the voucher's lines and the totals
// per movement type. No widgets here.
namespace fees {

enum class BankDirection { Deposit, Withdrawal };
enum class BankWay { Cash, Card, Transfer };

QString DirectionText(BankDirection direction); // "存款", "取款"
QString WayText(BankWay way);                   // "现金", "刷卡", "转账"

// The balance after the movement, as the dialog previews it.
Money BalanceAfter(Money before, Money amount, BankDirection direction);
// An amount in its shortest decimal form: "500", "500.5", "12.34".
QString ShortestDecimal(Money amount);

// One row of [老人银行明细] as it is inserted.
struct BankRow {
    QString contractNo;
    QString residentName;
    QString kind;         // [清单类型]: "存款", "取款", "消费"
    Money amount;         // [发生金额], unsigned
    Money balance;        // [剩余金额], the balance after it
    QString way;          // [结算方式]
    QString person;       // [存取款人]
    QString relationship; // [与老人关系]
    QVariant date;        // [存取日期], Null when there is none
    QString operatorName; // [操作员]
    QDateTime recordedAt; // [操作时间]
};
void InsertBankRow(db::Connection& connection, const BankRow& row);

// One deposit or withdrawal as the dialog holds it.
struct BankMovement {
    QString contractNo;   // trimmed
    QString residentName; // trimmed
    QString location;     // 房间位置, for the voucher
    QString person;       // 存取款人, trimmed
    QString relationship; // 与老人关系, trimmed
    QString date;         // 存取日期, "yyyy-mm-dd"
    Money amount;         // as entered
    BankDirection direction = BankDirection::Deposit;
    BankWay way = BankWay::Cash;
    QString operatorName;
    Money balanceBefore; // the resident's balance when he was chosen

    Money balanceAfter() const { return BalanceAfter(balanceBefore, amount, direction); }
    // The amount in the cash book: negative for a withdrawal.
    Money signedAmount() const { return direction == BankDirection::Deposit ? amount : -amount; }
};

// Why a movement cannot be saved, the input to correct and whether it is an
// error (else a warning).
struct BankRefusal {
    enum class Input { Resident, Amount, Date };
    Input input;
    QString text;
    bool error;
};
// The checks of "确定" in their order: a resident, an amount above 0, a balance
// before and after inside the range of amounts, a withdrawal the balance
// covers, a real date (before a receipt number is taken).
std::optional<BankRefusal> CheckBankMovement(const BankMovement& movement);

struct SavedMovement {
    QString receipt;
    Money balance;        // the resident's balance after it
    QDateTime recordedAt; // [操作时间]
};
// Books the movement, all or nothing: the receipt number of its date, the
// cash-book row of type "老人银行", the bank row and the resident's new
// [老人余额]. Throws db::DbError with nothing written.
SavedMovement SaveBankMovement(db::Connection& connection, const BankMovement& movement);

// The home's particulars on the voucher.
struct VoucherHome {
    QString name;    // [用户名称]
    QString address; // [联系地址]
    QString phone;   // [联系电话]
};
// Reads them from [用户信息]; empty when the table has no row.
VoucherHome ReadVoucherHome(db::Connection& connection);
// The twelve lines of the voucher, top to bottom.
QStringList VoucherLines(const VoucherHome& home, const BankMovement& movement, const SavedMovement& saved);

// The sum of [发生金额] of one movement type ("存款", "取款", "消费"): of every
// resident within a range of recording days ("yyyy-mm-dd"), or of one resident.
Money BankTotalInRange(db::Connection& connection, const QString& from, const QString& to, const QString& kind);
Money BankTotalOfResident(db::Connection& connection, const QString& contractNo, const QString& kind);
// "存款合计：…    取款合计：…    消费合计：…"
QString BankTotalsText(Money deposits, Money withdrawals, Money spending);

} // namespace fees
