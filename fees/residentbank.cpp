/*
 * Checks, books and totals movements of a resident's money. CheckBankMovement is meant to run
 * first, since SaveBankMovement repeats none of its tests. Saving takes a receipt number, then
 * writes the cash book, the bank row and the resident's balance in one transaction. The
 * SavedMovement it returns goes with the movement into VoucherLines, which makes the text of the
 * slip. The totals are read back from the bank rows by kind.
 */
#include "fees/residentbank.h"

#include "fees/cashbook.h"
#include "fees/receiptnumber.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"

#include <QDate>

namespace fees {

QString DirectionText(BankDirection direction)
{
    return direction == BankDirection::Deposit ? QStringLiteral("存款") : QStringLiteral("取款");
}

QString WayText(BankWay way)
{
    switch (way) {
    case BankWay::Cash:
        return QStringLiteral("现金");
    case BankWay::Card:
        return QStringLiteral("刷卡");
    case BankWay::Transfer:
        // Transfer leaves the switch for the final return, so the function has a result on every
        // path.
        break;
    }
    return QStringLiteral("转账");
}

Money BalanceAfter(Money before, Money amount, BankDirection direction)
{
    return direction == BankDirection::Deposit ? before + amount : before - amount;
}

// Strips trailing zeros, then a bare point: "120.50" becomes "120.5" and "100.00" becomes "100".
// The point is what stops the loop, so the text must contain one; "100" alone would shrink to "1".
QString ShortestDecimal(Money amount)
{
    QString text = amount.text();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

namespace {

const QString kBeyondRange =
    QStringLiteral("余额的绝对值不能超过%1元，不能存取！").arg(Money::fromYuan(Money::kLimitYuan).text());

} // namespace

// Returns the first refusal found, or nullopt when the movement may be saved. The order decides
// which message appears: the sign of the amount is settled before any balance is judged, and the
// range before the funds.
std::optional<BankRefusal> CheckBankMovement(const BankMovement& m)
{
    using Input = BankRefusal::Input;
    if (m.residentName.isEmpty())
        return BankRefusal{Input::Resident, QStringLiteral("请首先选择老人！"), false};
    if (m.amount.isZero())
        return BankRefusal{Input::Amount, QStringLiteral("存取金额不能是0！"), true};
    if (m.amount < Money())
        return BankRefusal{Input::Amount, QStringLiteral("存取金额不能小于0！"), true};
    // A balance beyond the range of amounts could not be stored as it is, nor read back.
    if (!m.balanceBefore.inRange())
        return BankRefusal{Input::Amount,
                           QStringLiteral("老人银行余额为：") + m.balanceBefore.text() + QStringLiteral("，超出金额范围，")
                               + kBeyondRange,
                           true};
    if (!m.balanceAfter().inRange())
        return BankRefusal{
            Input::Amount,
            QStringLiteral("存取后的余额") + m.balanceAfter().text() + QStringLiteral("超出金额范围，") + kBeyondRange, true};
    // Only withdrawals are limited by the balance. With 50.00 in the bank, 50.00 may be withdrawn
    // and leaves zero, while 50.01 is refused with the balance shown as 50.
    if (m.direction == BankDirection::Withdrawal && m.amount > m.balanceBefore)
        return BankRefusal{Input::Amount,
                           QStringLiteral("老人银行余额为：") + ShortestDecimal(m.balanceBefore)
                               + QStringLiteral("，余额不足不能支取！"),
                           false};
    // The same format is parsed again in SaveBankMovement for the receipt number; an empty or
    // impossible date such as 2023-02-30 stops here.
    if (!QDate::fromString(m.date, QStringLiteral("yyyy-MM-dd")).isValid())
        return BankRefusal{Input::Date, QStringLiteral("请输入正确的存取日期！"), false};
    return std::nullopt;
}

// Joins no transaction of its own; a caller that writes related rows must hold one. The amount is
// stored as given, and the kind tells which way the money went.
void InsertBankRow(db::Connection& connection, const BankRow& row)
{
    connection.execute(
        QStringLiteral("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[剩余金额],[结算方式],[存取款人],"
                       "[与老人关系],[存取日期],[操作员],[操作时间]) "
                       "values(:hth,:lr,:qdlx,:fsje,:syje,:jsfs,:cqkr,:lrgx,:cqrq,:czy,:czsj)"),
        {{QStringLiteral("hth"), row.contractNo},
         {QStringLiteral("lr"), row.residentName},
         {QStringLiteral("qdlx"), row.kind},
         {QStringLiteral("fsje"), row.amount.toVariant()},
         {QStringLiteral("syje"), row.balance.toVariant()},
         {QStringLiteral("jsfs"), row.way},
         {QStringLiteral("cqkr"), row.person},
         {QStringLiteral("lrgx"), row.relationship},
         {QStringLiteral("cqrq"), row.date},
         {QStringLiteral("czy"), row.operatorName},
         {QStringLiteral("czsj"), sys::dateTimeText(row.recordedAt)}});
}

SavedMovement SaveBankMovement(db::Connection& connection, const BankMovement& m)
{
    SavedMovement saved;
    saved.balance = m.balanceAfter();
    // Taken once, so the bank row and the printed voucher carry the same time.
    saved.recordedAt = sys::now();
    db::Transaction transaction(connection);
    // Numbered by the movement's date, which need not be today. It is drawn inside the
    // transaction, so a later failure leaves the number unused.
    saved.receipt = NextReceiptNumber(connection, QDate::fromString(m.date, QStringLiteral("yyyy-MM-dd")));

    CashBookRow book;
    book.contractNo = m.contractNo;
    book.receipt = saved.receipt;
    book.kind = book.item = QStringLiteral("老人银行");
    book.date = m.date;
    book.residentName = m.residentName;
    book.receiver = m.operatorName;
    book.due = book.paid = m.signedAmount();
    // Picks the one payment column that matches the way of payment. It receives the same signed
    // amount as due and paid, so the row's figures agree; the other two columns keep their initial
    // values.
    Money* column = m.way == BankWay::Cash ? &book.cash : m.way == BankWay::Card ? &book.card : &book.transfer;
    *column = m.signedAmount();
    InsertCashBookRow(connection, book);

    // The fields are filled by position and must follow the order of BankRow. Unlike the cash
    // book, this row takes the plain amount, with the direction as its kind.
    InsertBankRow(connection, {m.contractNo, m.residentName, DirectionText(m.direction), m.amount, saved.balance, WayText(m.way),
                               m.person, m.relationship, m.date, m.operatorName, saved.recordedAt});
    // Stores the same balance as the bank row just inserted, so the resident's record and the
    // latest row agree.
    connection.execute(QStringLiteral("update [老人信息] set [老人余额]=:lrye where [合同号]=:hth"),
                       {{QStringLiteral("lrye"), saved.balance.toVariant()}, {QStringLiteral("hth"), m.contractNo}});
    transaction.commit();
    return saved;
}

VoucherHome ReadVoucherHome(db::Connection& connection)
{
    const auto column = [&](const QString& sql) { return connection.scalar(sql).toString(); };
    return {column(QStringLiteral("select [用户名称] from [用户信息]")),
            column(QStringLiteral("select [联系地址] from [用户信息]")),
            column(QStringLiteral("select [联系电话] from [用户信息]"))};
}

QStringList VoucherLines(const VoucherHome& home, const BankMovement& m, const SavedMovement& saved)
{
    const bool deposit = m.direction == BankDirection::Deposit;
    QString person = m.person;
    // The relationship follows the person in brackets; when it is empty, no empty brackets are
    // printed.
    if (!m.relationship.isEmpty())
        person += QStringLiteral("(") + m.relationship + QStringLiteral(")");
    return {
        home.name,
        deposit ? QStringLiteral("存款单据") : QStringLiteral("取款单据"),
        QStringLiteral("老人姓名:") + m.residentName,
        QStringLiteral("合 同 号:") + m.contractNo,
        QStringLiteral("房间位置:") + m.location,
        (deposit ? QStringLiteral("存 款 人:") : QStringLiteral("取 款 人:")) + person,
        (deposit ? QStringLiteral("存款金额:￥") : QStringLiteral("取款金额:￥")) + m.amount.text() + QStringLiteral("(")
            + WayText(m.way) + QStringLiteral(")"),
        QStringLiteral("现在余额:￥") + saved.balance.text(),
        (deposit ? QStringLiteral("存款时间:") : QStringLiteral("取款时间:"))
            + saved.recordedAt.toString(QStringLiteral("yy-MM-dd hh:mm")),
        QStringLiteral("收 款 人:") + m.operatorName,
        QStringLiteral("地址:") + home.address,
        QStringLiteral("电话:") + home.phone,
    };
}

// Selects by the time of recording, not by [存取日期], so a movement entered late counts on the day it
// was entered. Both days are included whole: 2024-05-01 to 2024-05-01 runs from 00:00:00 to
// 23:59:59. If no row matches, sum yields null and fromVariant has to convert it.
Money BankTotalInRange(db::Connection& connection, const QString& from, const QString& to, const QString& kind)
{
    return Money::fromVariant(connection.scalar(
        QStringLiteral("select sum([发生金额]) from [老人银行明细] where [操作时间]>=:time1 and [操作时间]<=:time2 "
                       "and [清单类型]=:qdlx"),
        {{QStringLiteral("time1"), from + QStringLiteral(" 00:00:00")},
         {QStringLiteral("time2"), to + QStringLiteral(" 23:59:59")},
         {QStringLiteral("qdlx"), kind}}));
}

// Covers all the resident's rows of the kind, with no limit on dates.
Money BankTotalOfResident(db::Connection& connection, const QString& contractNo, const QString& kind)
{
    return Money::fromVariant(
        connection.scalar(QStringLiteral("select sum([发生金额]) from [老人银行明细] where [清单类型]=:qdlx and [合同号]=:hth"),
                          {{QStringLiteral("qdlx"), kind}, {QStringLiteral("hth"), contractNo}}));
}

QString BankTotalsText(Money deposits, Money withdrawals, Money spending)
{
    return QStringLiteral("存款合计：") + deposits.text() + QStringLiteral("    取款合计：") + withdrawals.text()
           + QStringLiteral("    消费合计：") + spending.text();
}

} // namespace fees
