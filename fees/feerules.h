#pragma once

#include "platform/system/money.h"

#include <QDate>
#include <QString>
#include <QVector>

// What one resident owes or is refunded on a given day: plain computation over
// the values read for him, so every settlement, the pending-fee list and the
// arrears list produce the same lines.
namespace fees {

// The values of the resident's record that the rules use.
struct ResidentValues {
    bool initialFeesPaid = false; // [初始费]
    QDate admission;              // A, [入住日期]
    QDate discharge;              // D, [出院日期]
    QDate paidUp;                 // P, [最后缴费时间]: the first day not yet paid for
    Money dayRate;                // [日费用], stored with the resident, never recomputed here
    Money monthlyFee;             // [月费用]
    Money bedFee;                 // [床位费]
};

struct InitialFeeItem {               // [老人初始费]
    QString item;                     // [项目]
    Money amount;                     // [金额]
    bool valid = false;               // [有效]
    bool refundedAtDischarge = false; // [出院退款]
};

struct LedgerItem {      // a [老人缴费明细] row on account
    qint64 number = 0;   // [编号]
    QString kind;        // [类型]
    Money amount;        // [金额]
    QString description; // [说明]
    QString feeName;     // [费用名称]
};

struct StagePeriod {   // [阶段费用信息]
    QString name;      // [名称]
    QDate start;       // S, [起始日期]
    QDate end;         // E, [截止日期]
    Money fee;         // [费用]
    bool paid = false; // the resident's ledger holds a row of this name
};

struct SpecialService {  // an unsettled [老人特殊服务] row
    QString item;        // [服务项目]
    Money amount;        // [金额]
    QString description; // [说明]
};

struct Leave {    // a finished [老人请假] row
    QDate from;   // [报假日期]
    QDate to;     // [销假日期]
    int days = 0; // [天数]
};

struct FeeInputs {
    ResidentValues resident;
    QVector<InitialFeeItem> initialFees; // in [编码] order
    QVector<LedgerItem> onAccount;       // in [编号] order
    QVector<StagePeriod> stages;         // in [编码] order
    QVector<SpecialService> services;    // in [服务日期] order
    QVector<Leave> leaves;               // in [报假日期] order
    int refundThreshold = 0;             // [退费天数]
    QDate today;
};

// One row of [临时缴费明细] / [临时缴费明细1], in column order.
struct FeeLine {
    int number = 0;            // [序号]
    QString kind;              // [类型]
    QString state;             // [状态]
    Money amount;              // [金额], negative for a refund
    QString description;       // [说明]
    qint64 originalNumber = 0; // [原编号]: the ledger row an item on account settles
    QString feeName;           // [费用名称]
};

struct FeesDue {
    QVector<FeeLine> lines; // numbered 1, 2, 3 … in order
    Money total;
    // The paid-up date once the lines are paid: moved to the first day of the
    // month after the last month that the monthly and stay lines charge; P otherwise.
    QDate paidUpAfter;
};

// The trial set for "试住", the residence set for "入住" and "请假", the
// discharge set for "结算"; any other state owes nothing.
FeesDue ComputeFeesDue(const FeeInputs& inputs, const QString& state);

// The residence set without its monthly fees (the arrears list counts those its own way).
QVector<FeeLine> ResidenceChargesWithoutMonthlyFees(const FeeInputs& inputs);

// The day rate stored with a resident: the monthly fee / 30 to the cent, halves to even.
Money DayRateOf(Money monthlyFee);

// Texts of dates in descriptions: 2010.03.05 and 2010年3月5日.
QString periodDateText(const QDate& date);
QString dayText(const QDate& date);

} // namespace fees
