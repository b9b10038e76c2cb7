/*
 * Starts a payment and renews the pending list once it is saved. PrepareSettlement reads the
 * resident, works out the fee lines for the mode, stores them in the payment table and returns the
 * figures for the dialog. RebuildPendingAfterPayment does the matching work on the pending table.
 * Both turn the mode into a settlement kind through SettlementKindOf.
 */
#include "fees/feeactions.h"

#include "fees/feeinputs.h"
#include "fees/pendingfees.h"
#include "fees/queryrows.h"
#include "fees/yjsave.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"

namespace {

const QString kPay = QStringLiteral("交款");

fees::FeesDue validInitialFees(const fees::FeeInputs& inputs)
{
    fees::FeesDue due;
    for (const fees::InitialFeeItem& item : inputs.initialFees) {
        if (!item.valid)
            continue;
        due.lines.append({int(due.lines.size()) + 1, QStringLiteral("初始费用"), kPay, item.amount, item.item, 0, item.item});
        due.total += item.amount;
    }
    return due;
}

// Each line carries the number of its ledger item, where the initial fees above put 0.
fees::FeesDue itemsOnAccount(const fees::FeeInputs& inputs)
{
    fees::FeesDue due;
    for (const fees::LedgerItem& item : inputs.onAccount) {
        due.lines.append({int(due.lines.size()) + 1, item.kind, kPay, item.amount, item.description, item.number, item.feeName});
        due.total += item.amount;
    }
    return due;
}

QString dateText(const QDate& date) { return sys::dateText(date); }

} // namespace

std::optional<SettlementHandover> PrepareSettlement(db::Connection& connection, const QString& contractNo, int feeMode)
{
    SettlementHandover handover;
    {
        fees::QueryRows resident(connection, QStringLiteral("select * from [老人信息] where [合同号]=:hth"),
                                 {{QStringLiteral("hth"), contractNo}});
        // Tested here because LoadFeeInputs does not report a missing resident; it returns default
        // values instead.
        if (!resident.next())
            return std::nullopt;
        handover.residentName = resident.value(QStringLiteral("姓名")).toString();
        handover.bankBalance = Money::fromVariant(resident.value(QStringLiteral("老人余额")));
    }
    const fees::FeeInputs inputs = fees::LoadFeeInputs(connection, contractNo);
    const QDate admission = inputs.resident.admission;
    handover.feeMode = feeMode;
    handover.contractNo = contractNo;
    handover.monthlyFee = inputs.resident.monthlyFee;

    fees::FeesDue due;
    switch (fees::SettlementKindOf(feeMode)) {
    case fees::SettlementKind::InitialFees:
        due = validInitialFees(inputs);
        // The day before admission: admitted on 2024-03-10, settled to 2024-03-09.
        handover.settleDate = dateText(admission.addDays(-1));
        handover.lastPayTime = dateText(sys::today());
        break;
    case fees::SettlementKind::Admission:
        due = fees::ComputeFeesDue(inputs, QStringLiteral("试住"));
        // The last day of the admission month: admitted on 2024-02-10, settled to 2024-02-29.
        handover.settleDate = dateText(QDate(admission.year(), admission.month(), admission.daysInMonth()));
        handover.lastPayTime = dateText(admission);
        break;
    case fees::SettlementKind::Monthly:
    case fees::SettlementKind::Discharge:
        due = fees::ComputeFeesDue(inputs, fees::SettlementKindOf(feeMode) == fees::SettlementKind::Monthly
                                               ? QStringLiteral("入住")
                                               : QStringLiteral("结算"));
        // paidUpAfter is the day after the settled span: 2024-04-01 gives a settle date of
        // 2024-03-31.
        handover.settleDate = dateText(due.paidUpAfter.addDays(-1));
        handover.lastPayTime = dateText(due.paidUpAfter);
        break;
    }
    fees::ReplaceFeeLines(connection, fees::FeeLineTable::Payment, due.lines);
    handover.total = due.total;
    return handover;
}

Money RebuildPendingAfterPayment(db::Connection& connection, int feeMode, const QString& contractNo)
{
    switch (fees::SettlementKindOf(feeMode)) {
    case fees::SettlementKind::InitialFees:
        return fees::RebuildPendingFeeLines(connection, contractNo, QStringLiteral("试住")).total;
    case fees::SettlementKind::Admission:
        return fees::RebuildPendingFeeLines(connection, contractNo, QStringLiteral("入住")).total;
    case fees::SettlementKind::Monthly: {
        // The fee rules are not run here; the list is made of the items on account alone, read
        // afresh after the payment.
        const fees::FeesDue due = itemsOnAccount(fees::LoadFeeInputs(connection, contractNo));
        fees::ReplaceFeeLines(connection, fees::FeeLineTable::Pending, due.lines);
        return due.total;
    }
    case fees::SettlementKind::Discharge:
        // An empty set of lines replaces the pending list, which agrees with the zero total
        // returned.
        fees::ReplaceFeeLines(connection, fees::FeeLineTable::Pending, {});
        return Money();
    }
    return Money();
}
