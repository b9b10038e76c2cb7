#pragma once

#include "fees/feerules.h"
#include "platform/db/connection.h"

#include <QString>
#include <memory>

namespace fees {

class QueryRows;

// Reads what the fee rules need for one contract number, with the statements
// of the data module's members, so that each is prepared once and reused.
FeeInputs LoadFeeInputs(db::Connection& connection, const QString& contractNo);

// The lines of one resident as the state text selects the rule set.
FeesDue ComputeFeesDue(db::Connection& connection, const QString& contractNo, const QString& state);

// [退费天数] of [系统参数], as an integer.
int ReadRefundThreshold(db::Connection& connection);

// Building blocks shared with the arrears list, which reads many residents.
// The values of a row of select * from [老人信息].
ResidentValues ResidentValuesOf(const QueryRows& row);
// Every stage period in [编码] order, not yet marked paid.
QVector<StagePeriod> LoadStagePeriods(db::Connection& connection);

// Every resident in "入住" or "请假", in [合同号] order, with the records the fee
// rules read: each table is read by one statement in the same order, so many
// residents cost a few statements instead of a few per resident.
class ResidentsInResidence {
public:
    explicit ResidentsInResidence(db::Connection& connection);
    ~ResidentsInResidence();

    bool next();
    // The resident's row of select * from [老人信息].
    const QueryRows& row() const;
    // The resident's items on account, unsettled services, finished leaves, and
    // the paid test of every stage period of inputs, as LoadFeeInputs reads them.
    void readRecords(FeeInputs& inputs);

private:
    struct Tables;
    std::unique_ptr<Tables> tables_;
};

} // namespace fees
