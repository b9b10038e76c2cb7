/*
 * Writes manual entries to the cash book and holds the one insert that puts a whole row into it.
 * AddCashEntry and UpdateCashEntry both pass the typed amount through SignedEntryAmount, so the
 * stored sign follows the item and not the typing. Neither of them calls CheckCashEntry, so the
 * caller runs it first and goes on only when it returns nullopt.
 */
#include "fees/cashbook.h"

#include "fees/receiptnumber.h"
#include "platform/db/connection.h"

#include <QDate>

namespace fees {

// Opens no transaction of its own, so a caller can commit the row together with other work, as
// AddCashEntry does with the receipt number. Values are bound by name: a new column needs its
// placeholder and its pair under the same name.
void InsertCashBookRow(db::Connection& connection, const CashBookRow& row)
{
    connection.execute(
        QStringLiteral("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[结算日期],[老人],[收款人],[项目],"
                       "[应收金额],[优惠金额],[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款],[说明])"
                       " values(:hth,:dh,:lx,:skrq,:jsrq,:lr,:skr,:xm,:ysje,:yhje,:ssje,:xjfk,:skfk,:lryh,:zzfk,:sm)"),
        {{QStringLiteral("hth"), row.contractNo},
         {QStringLiteral("dh"), row.receipt},
         {QStringLiteral("lx"), row.kind},
         {QStringLiteral("skrq"), row.date},
         {QStringLiteral("jsrq"), row.settleDate},
         {QStringLiteral("lr"), row.residentName},
         {QStringLiteral("skr"), row.receiver},
         {QStringLiteral("xm"), row.item},
         {QStringLiteral("ysje"), row.due.toVariant()},
         {QStringLiteral("yhje"), row.discount.toVariant()},
         {QStringLiteral("ssje"), row.paid.toVariant()},
         {QStringLiteral("xjfk"), row.cash.toVariant()},
         {QStringLiteral("skfk"), row.card.toVariant()},
         {QStringLiteral("lryh"), row.bank.toVariant()},
         {QStringLiteral("zzfk"), row.transfer.toVariant()},
         {QStringLiteral("sm"), row.remark}});
}

bool IsExpenseItem(const QString& item) { return item.startsWith(QStringLiteral("支出")); }

Money SignedEntryAmount(const QString& item, Money typed)
{
    // The sign is dropped first, otherwise a typed -50 on an expense item would be turned into +50
    // below. With this step both 50 and -50 are stored as -50 for "支出…" and as 50 for other items.
    const Money amount = typed < Money() ? -typed : typed;
    return IsExpenseItem(item) ? -amount : amount;
}

std::optional<CashEntryRefusal> CheckCashEntry(const CashEntry& entry, bool adding)
{
    if (entry.item.trimmed().isEmpty())
        return CashEntryRefusal{CashEntryRefusal::Input::Item, QStringLiteral("请选择记账项目！")};
    // A modify skips this test because UpdateCashEntry does not write the date. The parse also
    // rejects days that do not exist, such as 2024-02-30.
    if (adding && !QDate::fromString(entry.date, QStringLiteral("yyyy-MM-dd")).isValid())
        return CashEntryRefusal{CashEntryRefusal::Input::Date, QStringLiteral("请输入正确的记账日期！")};
    return std::nullopt;
}

QString AddCashEntry(db::Connection& connection, const CashEntry& entry)
{
    const Money amount = SignedEntryAmount(entry.item, entry.amount);
    // Begun before the receipt number is drawn, so that number and row belong to one transaction.
    db::Transaction transaction(connection);
    CashBookRow row;
    row.contractNo = entry.contractNo;
    row.receipt = NextReceiptNumber(connection, QDate::fromString(entry.date, QStringLiteral("yyyy-MM-dd")));
    row.kind = kManualEntry;
    row.date = entry.date;
    row.residentName = entry.residentName;
    row.receiver = entry.operatorName;
    row.item = entry.item;
    // Due, paid and cash get the same signed amount; discount, card, bank and transfer keep the
    // default of Money, and the settle date stays a null QVariant.
    row.due = row.paid = row.cash = amount;
    row.remark = entry.remark;
    InsertCashBookRow(connection, row);
    transaction.commit();
    return row.receipt;
}

void UpdateCashEntry(db::Connection& connection, int id, const CashEntry& entry)
{
    const Money amount = SignedEntryAmount(entry.item, entry.amount);
    // The row is found by [编号] alone, so the caller must pass the number of a manual entry. The
    // three amount columns are rewritten together, as AddCashEntry filled them.
    connection.execute(QStringLiteral("update [老人现金记账] set [合同号]=:hth,[老人]=:lr,[项目]=:xm,[应收金额]=:ysje,"
                                      "[实收金额]=:ssje,[现金付款]=:xjfk,[说明]=:sm where [编号]=:bh"),
                       {{QStringLiteral("hth"), entry.contractNo},
                        {QStringLiteral("lr"), entry.residentName},
                        {QStringLiteral("xm"), entry.item},
                        {QStringLiteral("ysje"), amount.toVariant()},
                        {QStringLiteral("ssje"), amount.toVariant()},
                        {QStringLiteral("xjfk"), amount.toVariant()},
                        {QStringLiteral("sm"), entry.remark},
                        {QStringLiteral("bh"), id}});
}

} // namespace fees
