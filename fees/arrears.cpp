/*
 * Works out what each listed resident owes and rewrites the stored arrears list from it.
 * RebuildArrearsList loads the inputs resident by resident, and ArrearsChargesOf turns them into
 * charges without touching the database. The delete and all inserts share one transaction.
 */
#include "fees/arrears.h"

#include "fees/datespan.h"
#include "fees/feeinputs.h"
#include "fees/queryrows.h"
#include "platform/system/clock.h"

namespace fees {
namespace {

// The texts of the list's own writes.
const QString kEmpty = QStringLiteral("delete from [老人欠费清单]");
// No columns are named, so the values must follow the column order of the table.
const QString kAppend = QStringLiteral("insert into [老人欠费清单] values(:xh,:hth,:lr,:xb,:ly,:fj,:cw,:qfje,:sm)");

} // namespace

QVector<ArrearsCharge> ArrearsChargesOf(const FeeInputs& inputs)
{
    QVector<ArrearsCharge> charges;
    for (const FeeLine& line : ResidenceChargesWithoutMonthlyFees(inputs))
        charges.append({line.amount, line.description});
    const QDate& paidUp = inputs.resident.paidUp;
    // A paid-up date after today adds no row. With a monthly fee of 1500.00 and 3 months, 150000
    // cents times 3 gives 4500.00; the month is padded to two digits, as in "03".
    if (inputs.today >= paidUp) {
        const int months = monthsBetween(paidUp, inputs.today);
        charges.append(
            {Money::fromCents(inputs.resident.monthlyFee.cents() * months), QStringLiteral("从%1年%2月份至今%3个月入住费")
                                                                                .arg(paidUp.year())
                                                                                .arg(paidUp.month(), 2, 10, QLatin1Char('0'))
                                                                                .arg(months)});
    }
    return charges;
}

int RebuildArrearsList(db::Connection& connection, int refundThreshold)
{
    FeeInputs inputs;
    inputs.today = sys::today();
    inputs.refundThreshold = refundThreshold;
    db::Transaction transaction(connection);
    const QVector<StagePeriod> stages = LoadStagePeriods(connection);
    connection.execute(kEmpty);
    int written = 0;
    {
        ResidentsInResidence listed(connection);
        while (listed.next()) {
            const QueryRows& residents = listed.row();
            const QString contractNo = residents.value(QStringLiteral("合同号")).toString();
            inputs.resident = ResidentValuesOf(residents);
            // The same inputs object serves every resident, so the resident and stages are set
            // afresh before readRecords.
            inputs.stages = stages;
            listed.readRecords(inputs);
            const QVector<ArrearsCharge> charges = ArrearsChargesOf(inputs);
            // A resident without charges gets no row and uses up no number.
            if (charges.isEmpty())
                continue;
            db::Params row{{QStringLiteral("hth"), contractNo},
                           {QStringLiteral("lr"), residents.value(QStringLiteral("姓名"))},
                           {QStringLiteral("xb"), residents.value(QStringLiteral("性别"))},
                           {QStringLiteral("ly"), residents.value(QStringLiteral("楼宇"))},
                           {QStringLiteral("fj"), residents.value(QStringLiteral("房间"))},
                           {QStringLiteral("cw"), residents.value(QStringLiteral("床位"))}};
            for (const ArrearsCharge& charge : charges) {
                // Numbers run from 1 across all residents, so the last one equals the count
                // returned. The three inserts replace the values of the previous charge.
                row.insert(QStringLiteral("xh"), ++written);
                row.insert(QStringLiteral("qfje"), charge.amount.toVariant());
                row.insert(QStringLiteral("sm"), charge.description);
                connection.execute(kAppend, row);
            }
        }
    }
    // The block above has ended the resident query before this commit.
    transaction.commit();
    return written;
}

} // namespace fees
