#include "fees/feeinputs.h"

#include "fees/queryrows.h"
#include "platform/system/clock.h"

#include <QSet>

namespace fees {
namespace {

// The texts of the data module's members ADOQ_lrxxhth, ADOQ_lrcsf, ADOQ_lrgzmx,
// ADODS_listjdfy, ADOQ_lrjffw, ADOQ_lrjfqj and ADODS_xtcs.
const QString kResident = QStringLiteral("select * from [老人信息] where [合同号]=:hth");
const QString kInitialFees = QStringLiteral("select * from [老人初始费] where [合同号]=:hth order by [编码]");
const QString kOnAccount =
    QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth and [状态]='挂账' order by [编号]");
const QString kStagePeriods = QStringLiteral("select * from [阶段费用信息] order by [编码]");
// The fee names of the resident's ledger: a stage period is paid when one of
// them is its name (ADOQ_lrjfmxmc's [费用名称]=:fymc), all periods in one read.
const QString kLedgerNames =
    QStringLiteral("select distinct [费用名称] from [老人缴费明细] where [合同号]=:hth and [费用名称] is not null");
const QString kServices = QStringLiteral(
    "select [服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=:hth and [状态]='新增' "
    "order by [服务日期]");
const QString kLeaves = QStringLiteral(
    "select [老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] where [合同号]=:hth and "
    "[状态]='已销假' order by [报假日期]");
const QString kParameters = QStringLiteral("select * from [系统参数]");

// Missing or empty dates count as this day.
const QDate kDefaultDate(2010, 1, 1);

QDate dateOr(const QVariant& value, const QDate& fallback)
{
    const QDate date = sys::parseDate(value);
    return date.isValid() ? date : fallback;
}

bool yes(const QVariant& value) { return value.toLongLong() != 0; }

ResidentValues defaultResident()
{
    ResidentValues values;
    values.admission = values.discharge = values.paidUp = kDefaultDate;
    return values;
}

} // namespace

ResidentValues ResidentValuesOf(const QueryRows& row)
{
    ResidentValues values;
    values.initialFeesPaid = yes(row.value(QStringLiteral("初始费")));
    values.admission = dateOr(row.value(QStringLiteral("入住日期")), kDefaultDate);
    values.discharge = dateOr(row.value(QStringLiteral("出院日期")), kDefaultDate);
    values.paidUp = dateOr(row.value(QStringLiteral("最后缴费时间")), kDefaultDate);
    values.dayRate = Money::fromVariant(row.value(QStringLiteral("日费用")));
    values.monthlyFee = Money::fromVariant(row.value(QStringLiteral("月费用")));
    values.bedFee = Money::fromVariant(row.value(QStringLiteral("床位费")));
    return values;
}

QVector<StagePeriod> LoadStagePeriods(db::Connection& connection)
{
    QVector<StagePeriod> periods;
    QueryRows rows(connection, kStagePeriods);
    while (rows.next()) {
        StagePeriod period;
        period.name = rows.value(QStringLiteral("名称")).toString();
        period.start = sys::parseDate(rows.value(QStringLiteral("起始日期")));
        period.end = sys::parseDate(rows.value(QStringLiteral("截止日期")));
        period.fee = Money::fromVariant(rows.value(QStringLiteral("费用")));
        periods.append(period);
    }
    return periods;
}

void LoadResidentRecords(db::Connection& connection, const QString& contractNo, FeeInputs& inputs)
{
    const db::Params byContract{{QStringLiteral("hth"), contractNo}};

    inputs.onAccount.clear();
    {
        QueryRows rows(connection, kOnAccount, byContract);
        while (rows.next()) {
            inputs.onAccount.append({rows.value(QStringLiteral("编号")).toLongLong(),
                                     rows.value(QStringLiteral("类型")).toString(),
                                     Money::fromVariant(rows.value(QStringLiteral("金额"))),
                                     rows.value(QStringLiteral("说明")).toString(),
                                     rows.value(QStringLiteral("费用名称")).toString()});
        }
    }

    if (!inputs.stages.isEmpty()) {
        QSet<QString> names;
        QueryRows rows(connection, kLedgerNames, byContract);
        while (rows.next())
            names.insert(rows.value(0).toString());
        for (StagePeriod& period : inputs.stages)
            period.paid = names.contains(period.name);
    }

    inputs.services.clear();
    {
        QueryRows rows(connection, kServices, byContract);
        while (rows.next()) {
            inputs.services.append({rows.value(QStringLiteral("服务项目")).toString(),
                                    Money::fromVariant(rows.value(QStringLiteral("金额"))),
                                    rows.value(QStringLiteral("说明")).toString()});
        }
    }

    inputs.leaves.clear();
    {
        QueryRows rows(connection, kLeaves, byContract);
        while (rows.next()) {
            inputs.leaves.append({sys::parseDate(rows.value(QStringLiteral("报假日期"))),
                                  sys::parseDate(rows.value(QStringLiteral("销假日期"))),
                                  int(rows.value(QStringLiteral("天数")).toDouble())});
        }
    }
}

int ReadRefundThreshold(db::Connection& connection)
{
    QueryRows rows(connection, kParameters);
    return rows.next() ? rows.value(QStringLiteral("退费天数")).toInt() : 0;
}

FeeInputs LoadFeeInputs(db::Connection& connection, const QString& contractNo)
{
    FeeInputs inputs;
    inputs.today = sys::today();
    inputs.resident = defaultResident();
    // One snapshot, and one lock for all the reads instead of one per statement.
    db::Transaction snapshot(connection);
    {
        QueryRows rows(connection, kResident, {{QStringLiteral("hth"), contractNo}});
        if (rows.next())
            inputs.resident = ResidentValuesOf(rows);
    }
    {
        QueryRows rows(connection, kInitialFees, {{QStringLiteral("hth"), contractNo}});
        while (rows.next()) {
            inputs.initialFees.append({rows.value(QStringLiteral("项目")).toString(),
                                       Money::fromVariant(rows.value(QStringLiteral("金额"))),
                                       yes(rows.value(QStringLiteral("有效"))),
                                       yes(rows.value(QStringLiteral("出院退款")))});
        }
    }
    inputs.stages = LoadStagePeriods(connection);
    LoadResidentRecords(connection, contractNo, inputs);
    inputs.refundThreshold = ReadRefundThreshold(connection);
    snapshot.commit();
    return inputs;
}

FeesDue ComputeFeesDue(db::Connection& connection, const QString& contractNo, const QString& state)
{
    return ComputeFeesDue(LoadFeeInputs(connection, contractNo), state);
}

} // namespace fees
