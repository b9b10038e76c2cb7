/*
 * Books a settled payment in one transaction. SavePayment() draws a receipt number, copies the
 * prepared lines into the ledger, adds the cash-book row and, for a payment from the resident's
 * balance, a bank row; then the kind of settlement decides how the resident's own records change.
 * The receipt number ties these entries together. The lines have to stand in [临时缴费明细] beforehand,
 * and PaymentRefusal() is for the caller to ask first, since saving does not repeat its checks.
 */
#include "fees/yjsave.h"

#include "admin/facility.h"
#include "fees/cashbook.h"
#include "fees/receiptnumber.h"
#include "fees/residentbank.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"

#include <QHash>

namespace fees {
namespace {

// Serves both as the state stored for the resident and as the one reported back to the dialog, so
// the two cannot differ.
const QString kInRoom = QStringLiteral("入住");

// A stored date text, Null when there is none.
QVariant dateValue(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed()); }

struct CashBookKind {
    QString kind; // [类型]
    QString item; // [项目]
};

// Initial fees and admission share one pair of texts through the default branch. For a discharge
// the two texts differ: kind 出院结算, item 出院结款.
CashBookKind cashBookKindOf(SettlementKind kind)
{
    switch (kind) {
    case SettlementKind::Monthly:
        return {QStringLiteral("月结缴费"), QStringLiteral("月结缴费")};
    case SettlementKind::Discharge:
        return {QStringLiteral("出院结算"), QStringLiteral("出院结款")};
    default:
        return {QStringLiteral("入住缴费"), QStringLiteral("入住缴费")};
    }
}

// Copies each prepared line whatever its state, so 挂账 and 免除 lines reach the ledger too, all under
// the same receipt. The table is read without a contract filter, so it must hold the lines of this
// settlement only.
void writeLedger(db::Connection& c, const Payment& p, const QString& receipt)
{
    db::Dataset lines(&c);
    lines.setSql(QStringLiteral("select [类型],[状态],[金额],[说明],[原编号],[费用名称] from [临时缴费明细] order by rowid"));
    lines.open();
    const QString today = sys::dateText(sys::today());
    for (int r = 0; r < lines.recordCount(); ++r) {
        // A carried line takes the place of the ledger row it carries.
        const qint64 carried = lines.valueAt(r, QStringLiteral("原编号")).toLongLong();
        // A line of its own has 0 here, as the months added in the dialog do, and nothing is
        // deleted. With 57, ledger row 57 goes and the line is inserted anew under this receipt,
        // so the fee is not listed twice.
        if (carried != 0)
            c.execute(QStringLiteral("delete from [老人缴费明细] where [编号]=:bh"), {{QStringLiteral("bh"), carried}});
        c.execute(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],[费用名称]) "
                                 "values(:hth,:jfdh,:rq,:lx,:zt,:lr,:je,:czy,:sm,:fymc)"),
                  {{QStringLiteral("hth"), p.contractNo},
                   {QStringLiteral("jfdh"), receipt},
                   {QStringLiteral("rq"), today},
                   {QStringLiteral("lx"), lines.valueAt(r, QStringLiteral("类型")).toString()},
                   {QStringLiteral("zt"), lines.valueAt(r, QStringLiteral("状态")).toString()},
                   {QStringLiteral("lr"), p.residentName},
                   {QStringLiteral("je"), Money::fromVariant(lines.valueAt(r, QStringLiteral("金额"))).toVariant()},
                   {QStringLiteral("czy"), p.operatorName},
                   {QStringLiteral("sm"), lines.valueAt(r, QStringLiteral("说明")).toString()},
                   {QStringLiteral("fymc"), lines.valueAt(r, QStringLiteral("费用名称")).toString()}});
    }
}

void writeCashBook(db::Connection& c, const Payment& p, const QString& receipt)
{
    const SettlementKind kind = SettlementKindOf(p.feeMode);
    const CashBookKind book = cashBookKindOf(kind);
    // A monthly settlement is dated to the day before the payment: paid on 1 May, it is settled up
    // to 30 April. The other kinds use the date handed over, or Null when it is blank.
    const QVariant settled = kind == SettlementKind::Monthly ? QVariant(sys::dateText(sys::today().addDays(-1)))
                                                             : dateValue(p.settleDate);
    const Money paid = p.paid();
    CashBookRow row;
    row.contractNo = p.contractNo;
    row.receipt = receipt;
    row.kind = book.kind;
    row.date = sys::dateText(sys::today());
    row.settleDate = settled;
    row.residentName = p.residentName;
    row.receiver = p.operatorName;
    row.item = book.item;
    row.due = p.due;
    row.discount = p.discount;
    row.paid = paid;
    // The paid amount goes into the one column of its way of payment and the other three get zero:
    // 900 by card gives card 900 and cash, bank and transfer 0.
    const auto column = [&](PaymentWay way) { return p.way == way ? paid : Money(); };
    row.cash = column(PaymentWay::Cash);
    row.card = column(PaymentWay::Card);
    row.bank = column(PaymentWay::ResidentBank);
    row.transfer = column(PaymentWay::Transfer);
    InsertCashBookRow(c, row);
}

// Records the withdrawal together with the balance left after it: 900 paid out of 2000 is entered
// as 900 with 1100 remaining. The resident's stored balance is changed separately, by debitBank().
void writeBank(db::Connection& c, const Payment& p)
{
    InsertBankRow(c, {p.contractNo, p.residentName, QStringLiteral("消费"), p.paid(), p.bankBalance - p.paid(),
                      QStringLiteral("老人银行"), QString(), QString(), QVariant(), p.operatorName, sys::now()});
}

// The resident's balance held by the home pays: it drops by the amount paid.
void debitBank(db::Connection& c, const Payment& p)
{
    // Each kind of settlement calls this, and it does nothing for the other ways of payment. A new
    // kind has to call it as well, or the bank row would be written without the balance going
    // down.
    if (p.way != PaymentWay::ResidentBank)
        return;
    const Money balance = Money::fromVariant(
        c.scalar(QStringLiteral("select [老人余额] from [老人信息] where [合同号]=:hth"),
                 {{QStringLiteral("hth"), p.contractNo}}));
    c.execute(QStringLiteral("update [老人信息] set [老人余额]=:lrye where [合同号]=:hth"),
              {{QStringLiteral("lrye"), (balance - p.paid()).toVariant()}, {QStringLiteral("hth"), p.contractNo}});
}

// Marks the special services still 新增 and the leaves already 已销假 as settled under this receipt.
// Leaves in another state are not touched. Once marked, a record no longer matches the condition
// and cannot be settled a second time.
void settleRecords(db::Connection& c, const Payment& p, const QString& receipt)
{
    const QString today = sys::dateText(sys::today());
    c.execute(QStringLiteral("update [老人特殊服务] set [状态]=:zt1,[缴款日期]=:jkrq,[缴款单号]=:jkdh where [合同号]=:hth and [状态]=:zt2"),
              {{QStringLiteral("zt1"), QStringLiteral("已结算")},
               {QStringLiteral("jkrq"), today},
               {QStringLiteral("jkdh"), receipt},
               {QStringLiteral("hth"), p.contractNo},
               {QStringLiteral("zt2"), QStringLiteral("新增")}});
    c.execute(QStringLiteral("update [老人请假] set [状态]=:zt1,[退款日期]=:tkrq,[退款单号]=:tkdh where [合同号]=:hth and [状态]=:zt2"),
              {{QStringLiteral("zt1"), QStringLiteral("已结算")},
               {QStringLiteral("tkrq"), today},
               {QStringLiteral("tkdh"), receipt},
               {QStringLiteral("hth"), p.contractNo},
               {QStringLiteral("zt2"), QStringLiteral("已销假")}});
}

void movePaidUpDate(db::Connection& c, const Payment& p, const QVariant& date)
{
    c.execute(QStringLiteral("update [老人信息] set [最后缴费时间]=:jfsj where [合同号]=:hth"),
              {{QStringLiteral("jfsj"), date}, {QStringLiteral("hth"), p.contractNo}});
}

// Here the paid-up date is the day of payment and not LastPayTime. The resident's state does not
// change, so the result's state stays empty.
void payInitialFees(db::Connection& c, const Payment& p)
{
    debitBank(c, p);
    c.execute(QStringLiteral("update [老人信息] set [最后缴费时间]=:jfsj,[初始费]=:csf where [合同号]=:hth"),
              {{QStringLiteral("jfsj"), sys::dateText(sys::today())},
               {QStringLiteral("csf"), 1},
               {QStringLiteral("hth"), p.contractNo}});
}

// The trial stay ends: the resident moves in, paid up to the month after LastPayTime's.
void admit(db::Connection& c, const Payment& p, SavedPayment& saved)
{
    debitBank(c, p);
    const QDate lastPaid = sys::parseDate(p.lastPayTime);
    // Goes to the first of the month before adding one, so the day plays no part: 31 January gives
    // 1 February. A date that cannot be read is stored as Null.
    const QVariant paidUp = lastPaid.isValid()
                                ? QVariant(sys::dateText(QDate(lastPaid.year(), lastPaid.month(), 1).addMonths(1)))
                                : QVariant();
    c.execute(QStringLiteral("update [老人信息] set [状态]=:zt,[最后缴费时间]=:jfsj,[初始费]=:csf,[顺序]=:sx where [合同号]=:hth"),
              {{QStringLiteral("zt"), kInRoom},
               {QStringLiteral("jfsj"), paidUp},
               {QStringLiteral("csf"), 1},
               {QStringLiteral("sx"), 2},
               {QStringLiteral("hth"), p.contractNo}});
    db::Dataset place(&c);
    place.setSql(QStringLiteral("select [房间],[床位] from [老人信息] where [合同号]=:hth"));
    place.setParam(QStringLiteral("hth"), p.contractNo);
    place.open();
    // The bed is marked occupied only if the contract has a resident record to take room and bed
    // from.
    if (!place.isEmpty())
        SetBedState(c, place.text(QStringLiteral("房间")), place.text(QStringLiteral("床位")), kBedOccupied);
    saved.state = kInRoom;
}

void settleMonth(db::Connection& c, const Payment& p, const QString& receipt)
{
    settleRecords(c, p, receipt);
    debitBank(c, p);
    // LastPayTime already includes the months added in the dialog, so paying for two more moves
    // the date by both.
    movePaidUpDate(c, p, dateValue(p.lastPayTime));
}

// The discharge record's kind decides where the resident goes; without a record he has left.
void discharge(db::Connection& c, const Payment& p, const QString& receipt, SavedPayment& saved)
{
    settleRecords(c, p, receipt);
    debitBank(c, p);
    movePaidUpDate(c, p, dateValue(p.lastPayTime));

    const QVariant recorded =
        c.scalar(QStringLiteral("select [退住类型] from [办理退住] where [合同号]=:hth"), {{QStringLiteral("hth"), p.contractNo}});
    // Read before the record is deleted at the end, since it decides the new state.
    const QString kind = recorded.isNull() ? QStringLiteral("退住") : recorded.toString();
    static const QHash<QString, int> orders = {
        {QStringLiteral("退住"), 5}, {QStringLiteral("转院"), 6}, {QStringLiteral("休假"), 7}, {QStringLiteral("死亡"), 8}};
    // Only the four known kinds change the resident, 转院 for instance giving order 6. With any
    // other text his state stays and the result's state is left empty, but the discharge record is
    // removed all the same.
    if (orders.contains(kind)) {
        // Only a holiday empties building, room and bed, and placeCleared tells the resident page
        // so; the other kinds leave those fields as they are.
        if (kind == QStringLiteral("休假")) {
            c.execute(QStringLiteral("update [老人信息] set [状态]=:zt,[顺序]=:sx,[楼宇]=:ly,[房间]=:fj,[床位]=:cw where [合同号]=:hth"),
                      {{QStringLiteral("zt"), kind},
                       {QStringLiteral("sx"), orders.value(kind)},
                       {QStringLiteral("ly"), QString()},
                       {QStringLiteral("fj"), QString()},
                       {QStringLiteral("cw"), QString()},
                       {QStringLiteral("hth"), p.contractNo}});
            saved.placeCleared = true;
        } else {
            c.execute(QStringLiteral("update [老人信息] set [状态]=:zt,[顺序]=:sx where [合同号]=:hth"),
                      {{QStringLiteral("zt"), kind},
                       {QStringLiteral("sx"), orders.value(kind)},
                       {QStringLiteral("hth"), p.contractNo}});
        }
        saved.state = kind;
    }
    c.execute(QStringLiteral("delete from [办理退住] where [合同号]=:hth"), {{QStringLiteral("hth"), p.contractNo}});
}

} // namespace

// Folds the page's modes onto those of the fee lists: 5 gives 1, 7 gives 3 and 8 gives 4, while 1
// to 4 stay themselves. The mode must be at least 1.
SettlementKind SettlementKindOf(int feeMode) { return SettlementKind((feeMode - 1) % 4 + 1); }

std::optional<QString> PaymentRefusal(const Payment& p)
{
    const Money zero;
    // With 1000 due a discount from 0 to 1000 passes and 1001 is refused. When the due amount is
    // zero or negative, only a discount of zero fits.
    const bool discountFits = p.due > zero ? p.discount >= zero && p.discount <= p.due : p.discount.isZero();
    if (!discountFits)
        return QStringLiteral("优惠金额不能小于0或大于应收金额！");
    // The balance may be used up exactly: 900 held for 900 paid passes.
    if (p.way == PaymentWay::ResidentBank && p.bankBalance < p.paid())
        return QStringLiteral("老人银行余额不足，请选择其它方式付款！");
    return std::nullopt;
}

SavedPayment SavePayment(db::Connection& connection, const Payment& payment)
{
    db::Transaction transaction(connection);
    SavedPayment saved;
    // Drawn inside the transaction and before anything is written, since the entries that follow
    // carry it.
    saved.receiptNumber = NextReceiptNumber(connection, sys::today());
    writeLedger(connection, payment, saved.receiptNumber);
    writeCashBook(connection, payment, saved.receiptNumber);
    if (payment.way == PaymentWay::ResidentBank)
        writeBank(connection, payment);
    switch (SettlementKindOf(payment.feeMode)) {
    case SettlementKind::InitialFees:
        payInitialFees(connection, payment);
        break;
    case SettlementKind::Admission:
        admit(connection, payment, saved);
        break;
    case SettlementKind::Monthly:
        settleMonth(connection, payment, saved.receiptNumber);
        break;
    case SettlementKind::Discharge:
        discharge(connection, payment, saved.receiptNumber, saved);
        break;
    }
    // Reached only when each step before it went through; an exception leaves the function
    // earlier, without a commit.
    transaction.commit();
    return saved;
}

} // namespace fees
