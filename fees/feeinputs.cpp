/*
 * Gathers from the database what the fee rules work on, by two routes. LoadFeeInputs reads one
 * contract number inside one transaction. ResidentsInResidence reads each table once for all
 * residents in residence or on leave and deals the rows out as the caller steps through the
 * residents. Both routes share the row converters and markPaidStages, so a record is read the same
 * way in either. On the second route the caller fills inputs.stages itself, calls next() and then
 * readRecords().
 */
#include "fees/feeinputs.h"

#include "fees/queryrows.h"
#include "platform/system/clock.h"

#include <QSet>

#include <utility>
#include <vector>

namespace fees {
namespace {

// The texts of the data module's members ADOQ_lrxxhth, ADOQ_lrcsf, ADOQ_lrgzmx,
// ADODS_listjdfy, ADOQ_lrjffw, ADOQ_lrjfqj and ADODS_xtcs.
const QString kResident = QStringLiteral("select * from [老人信息] where [合同号]=:hth");
const QString kInitialFees = QStringLiteral("select * from [老人初始费] where [合同号]=:hth order by [编码]");
const QString kOnAccount = QStringLiteral("select * from [老人缴费明细] where [合同号]=:hth and [状态]='挂账' order by [编号]");
const QString kStagePeriods = QStringLiteral("select * from [阶段费用信息] order by [编码]");
// The fee names of the resident's ledger: a stage period is paid when one of
// them is its name (ADOQ_lrjfmxmc's [费用名称]=:fymc), all periods in one read.
const QString kLedgerNames = QStringLiteral(
    "select distinct [费用名称] from [老人缴费明细] where [合同号]=:hth and [费用名称] is not null");
const QString kServices = QStringLiteral(
    "select [服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] where [合同号]=:hth and [状态]='新增' "
    "order by [服务日期]");
const QString kLeaves = QStringLiteral(
    "select [老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] where [合同号]=:hth and "
    "[状态]='已销假' order by [报假日期]");
const QString kParameters = QStringLiteral("select * from [系统参数]");

// Missing or empty dates count as this day.
const QDate kDefaultDate(2010, 1, 1);

// The fallback covers a date that is empty as well as one that cannot be parsed.
QDate dateOr(const QVariant& value, const QDate& fallback)
{
    const QDate date = sys::parseDate(value);
    return date.isValid() ? date : fallback;
}

// Null and text that is not a number convert to 0 and so count as no; a value of -1 counts as yes.
bool yes(const QVariant& value) { return value.toLongLong() != 0; }

// Stands in when the contract number has no resident. The three dates must be set because a
// default QDate is invalid and cannot be counted with.
ResidentValues defaultResident()
{
    ResidentValues values;
    values.admission = values.discharge = values.paidUp = kDefaultDate;
    return values;
}

} // namespace

// The caller must already have moved the row onto a record with next().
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
        // No default day is put in here, unlike the resident's dates: the period takes whatever
        // parseDate returns.
        period.start = sys::parseDate(rows.value(QStringLiteral("起始日期")));
        period.end = sys::parseDate(rows.value(QStringLiteral("截止日期")));
        period.fee = Money::fromVariant(rows.value(QStringLiteral("费用")));
        periods.append(period);
    }
    return periods;
}

namespace {

// The values are matched to the members of LedgerItem by position, so this order must follow its
// declaration. The same holds for the two converters below.
LedgerItem onAccountItemOf(const QueryRows& row)
{
    return {row.value(QStringLiteral("编号")).toLongLong(), row.value(QStringLiteral("类型")).toString(),
            Money::fromVariant(row.value(QStringLiteral("金额"))), row.value(QStringLiteral("说明")).toString(),
            row.value(QStringLiteral("费用名称")).toString()};
}

SpecialService serviceOf(const QueryRows& row)
{
    return {row.value(QStringLiteral("服务项目")).toString(), Money::fromVariant(row.value(QStringLiteral("金额"))),
            row.value(QStringLiteral("说明")).toString()};
}

Leave leaveOf(const QueryRows& row)
{
    // Read as a double and then cut to whole days, so 2.5 counts as 2; a direct toInt() on the
    // text "2.5" would give 0.
    return {sys::parseDate(row.value(QStringLiteral("报假日期"))), sys::parseDate(row.value(QStringLiteral("销假日期"))),
            int(row.value(QStringLiteral("天数")).toDouble())};
}

// Sets the flag both ways, so a period marked paid for one resident is cleared again when the same
// list is used for the next.
void markPaidStages(QVector<StagePeriod>& stages, const QSet<QString>& ledgerNames)
{
    for (StagePeriod& period : stages)
        period.paid = ledgerNames.contains(period.name);
}

// Expects inputs.stages to be loaded already, since it only marks them. The three other lists are
// emptied first, so records of an earlier contract number do not stay behind.
void loadResidentRecords(db::Connection& connection, const QString& contractNo, FeeInputs& inputs)
{
    const db::Params byContract{{QStringLiteral("hth"), contractNo}};

    inputs.onAccount.clear();
    {
        QueryRows rows(connection, kOnAccount, byContract);
        while (rows.next())
            inputs.onAccount.append(onAccountItemOf(rows));
    }

    // With no stage periods there is nothing to mark, and the read of the ledger names is saved.
    if (!inputs.stages.isEmpty()) {
        QSet<QString> names;
        QueryRows rows(connection, kLedgerNames, byContract);
        while (rows.next())
            names.insert(rows.value(0).toString());
        markPaidStages(inputs.stages, names);
    }

    inputs.services.clear();
    {
        QueryRows rows(connection, kServices, byContract);
        while (rows.next())
            inputs.services.append(serviceOf(rows));
    }

    inputs.leaves.clear();
    {
        QueryRows rows(connection, kLeaves, byContract);
        while (rows.next())
            inputs.leaves.append(leaveOf(rows));
    }
}

// The same rows for every resident in residence or on leave (ADODS_jflr), in [合同号] order and
// within a resident in the order of the statements above ([编号] last, the
// order SQLite gives rows that tie).
const QString kInResidence = QStringLiteral("[状态]='入住' or [状态]='请假'");
// The condition is a bare "or". It stands alone after "where" here and in the subquery below;
// joined to a further "and" it would need brackets.
const QString kResidentsInResidence = QStringLiteral("select * from [老人信息] where %1 order by [合同号]").arg(kInResidence);
const QString kOfResidentsInResidence =
    QStringLiteral("[合同号] in (select [合同号] from [老人信息] where %1)").arg(kInResidence);
// [合同号] leads the sort because ContractRows::take walks these rows in step with the residents. The
// statements below must keep the same leading order.
const QString kAllOnAccount = QStringLiteral("select * from [老人缴费明细] where [状态]='挂账' and %1 order by [合同号],[编号]")
                                  .arg(kOfResidentsInResidence);
// Only the names that are stage period names: the others never mark one paid.
const QString kAllStageNames = QStringLiteral("select distinct [合同号],[费用名称] from [老人缴费明细] where [费用名称] in "
                                              "(select [名称] from [阶段费用信息]) and %1 order by [合同号]")
                                   .arg(kOfResidentsInResidence);
// [合同号] is selected here, unlike in the statement for one resident, because ContractRows reads it
// by name to tell whose row it is.
const QString kAllServices =
    QStringLiteral("select [合同号],[服务日期],[老人],[服务项目],[金额],[说明] from [老人特殊服务] where [状态]='新增' and %1 "
                   "order by [合同号],[服务日期],[编号]")
        .arg(kOfResidentsInResidence);
const QString kAllLeaves = QStringLiteral(
                               "select [合同号],[老人],[楼宇],[房间],[报假日期],[销假日期],[天数],[说明] from [老人请假] where "
                               "[状态]='已销假' and %1 order by [合同号],[报假日期],[编号]")
                               .arg(kOfResidentsInResidence);

// The rows of one table for the residents in residence, read in one pass (a
// table at a time reads faster than all of them in turns) and handed out
// resident by resident.
template <class Item>
class ContractRows {
public:
    // Each row is converted while the query stands on it and kept in memory, so the query is
    // finished when the constructor returns.
    template <class Make>
    ContractRows(db::Connection& connection, const QString& sql, Make make)
    {
        QueryRows rows(connection, sql);
        while (rows.next())
            rows_.emplace_back(rows.value(QStringLiteral("合同号")).toString(), make(rows));
    }

    // The items of contractNo, which are next if it has any: the rows come in the
    // residents' order and only for them.
    template <class Take>
    void take(const QString& contractNo, Take take)
    {
        // The position only moves forward. With rows A, A, C and residents A, B, C, the first call
        // hands out two items, B gets none because C is next, and C gets one. Rows that are not
        // taken hold back all later ones, so readRecords must be called for each resident next()
        // reaches. A second call for A finds nothing, which is why readRecords keeps the last
        // result.
        for (; next_ < rows_.size() && rows_[next_].first == contractNo; ++next_)
            take(rows_[next_].second);
    }

private:
    std::vector<std::pair<QString, Item>> rows_;
    size_t next_ = 0;
};

QString stageNameOf(const QueryRows& row) { return row.value(QStringLiteral("费用名称")).toString(); }

} // namespace

// Holds the open query over the residents, which next() advances, beside the four other tables,
// which are read to the end during construction.
struct ResidentsInResidence::Tables {
    explicit Tables(db::Connection& connection)
        : residents(connection, kResidentsInResidence), onAccount(connection, kAllOnAccount, onAccountItemOf),
          stageNames(connection, kAllStageNames, stageNameOf), services(connection, kAllServices, serviceOf),
          leaves(connection, kAllLeaves, leaveOf)
    {}

    QueryRows residents;
    ContractRows<LedgerItem> onAccount;
    ContractRows<QString> stageNames;
    ContractRows<SpecialService> services;
    ContractRows<Leave> leaves;
    // The records of the last contract number read, for a second resident of it.
    QString contractNo;
    // Tells "nothing read yet" from a first resident whose contract number is empty, which would
    // equal the initial contractNo.
    bool read = false;
    QVector<LedgerItem> itsOnAccount;
    QSet<QString> itsStageNames;
    QVector<SpecialService> itsServices;
    QVector<Leave> itsLeaves;
};

ResidentsInResidence::ResidentsInResidence(db::Connection& connection) : tables_(std::make_unique<Tables>(connection)) {}

// Defined here and not in the header because unique_ptr needs the complete type of Tables to
// delete it.
ResidentsInResidence::~ResidentsInResidence() = default;

bool ResidentsInResidence::next() { return tables_->residents.next(); }

// Hands out the running query itself, so the values seen through the reference change with the
// following next().
const QueryRows& ResidentsInResidence::row() const { return tables_->residents; }

void ResidentsInResidence::readRecords(FeeInputs& inputs)
{
    Tables& t = *tables_;
    const QString contractNo = t.residents.value(QStringLiteral("合同号")).toString();
    // A further resident with the same contract number reuses the kept records, since take() has
    // already moved past them.
    if (!t.read || contractNo != t.contractNo) {
        t.contractNo = contractNo;
        t.read = true;
        t.itsOnAccount.clear();
        t.onAccount.take(contractNo, [&](const LedgerItem& item) { t.itsOnAccount.append(item); });
        t.itsStageNames.clear();
        t.stageNames.take(contractNo, [&](const QString& name) { t.itsStageNames.insert(name); });
        t.itsServices.clear();
        t.services.take(contractNo, [&](const SpecialService& service) { t.itsServices.append(service); });
        t.itsLeaves.clear();
        t.leaves.take(contractNo, [&](const Leave& leave) { t.itsLeaves.append(leave); });
    }
    // Copied and not moved, because the kept lists may be needed again. The stage flags are set on
    // the caller's own periods in the same way on each call.
    inputs.onAccount = t.itsOnAccount;
    markPaidStages(inputs.stages, t.itsStageNames);
    inputs.services = t.itsServices;
    inputs.leaves = t.itsLeaves;
}

int ReadRefundThreshold(db::Connection& connection)
{
    QueryRows rows(connection, kParameters);
    // Only the first parameter row counts. With no row, or a value that is not a number, the
    // threshold is 0.
    return rows.next() ? rows.value(QStringLiteral("退费天数")).toInt() : 0;
}

FeeInputs LoadFeeInputs(db::Connection& connection, const QString& contractNo)
{
    FeeInputs inputs;
    inputs.today = sys::today();
    // Set before the query so that an unknown contract number still gives usable dates; the row,
    // if found, replaces all the values.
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
                                       yes(rows.value(QStringLiteral("有效"))), yes(rows.value(QStringLiteral("出院退款")))});
        }
    }
    // Must come before loadResidentRecords, which marks these periods paid and skips the ledger
    // names when there are none.
    inputs.stages = LoadStagePeriods(connection);
    loadResidentRecords(connection, contractNo, inputs);
    inputs.refundThreshold = ReadRefundThreshold(connection);
    // Nothing was written; the commit ends the shared snapshot once the last read is done.
    snapshot.commit();
    return inputs;
}

// Reads the inputs afresh and passes them to the overload that works on values already loaded.
FeesDue ComputeFeesDue(db::Connection& connection, const QString& contractNo, const QString& state)
{
    return ComputeFeesDue(LoadFeeInputs(connection, contractNo), state);
}

} // namespace fees
