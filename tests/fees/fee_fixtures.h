/*
 * Builds the database state a fee test starts from and reads back what the tested code left there.
 * A test usually pins the date with FixedToday, creates a TestDatabase, inserts rows through the
 * add functions, runs the fee code and compares the text from tableRows. The add functions share
 * no state except the database passed to them, and they link their rows only by the contract
 * number. The pinned date is program-wide, so it has to be in place before the tested code asks
 * for today.
 */
#pragma once

#include "platform/system/clock.h"
#include "tests/support/test_database.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable failure output for text comparisons.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Rows for the fee tests, written with plain SQL: monthly fee 1000.00, day
// rate 33.33 and bed fee 300.00 unless a test says otherwise.
namespace feefixtures {

// Dates are held as yyyy-MM-dd text, the same form the inserts bind. A test overrides just the
// fields its case depends on.
struct Resident {
    QString contractNo = QStringLiteral("010001");
    QString state = QStringLiteral("入住");
    QString name = QStringLiteral("张三");
    QString sex = QStringLiteral("男");
    QString admission = QStringLiteral("2010-01-01");
    QString building = QStringLiteral("一号楼");
    QString room = QStringLiteral("101");
    QString bed = QStringLiteral("1");
    double monthlyFee = 1000.0;
    double dayRate = 33.33;
    double bedFee = 300.0;
    QVariant discharge; // Null until discharged
    QString paidUp = QStringLiteral("2010-04-01");
    bool initialFeesPaid = false;
};

inline void addResident(TestDatabase& db, const Resident& r)
{
    // The columns are named, so a column left out, such as [老人余额], keeps what the database gives
    // it and a test sets it with its own update.
    db.exec(QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[入住日期],[楼宇],[房间],[床位],"
                           "[月费用],[日费用],[床位费],[出院日期],[最后缴费时间],[初始费]) "
                           "values(:hth,:zt,:xm,:xb,:rzrq,:ly,:fj,:cw,:yfy,:rfy,:cwf,:cyrq,:jfsj,:csf)"),
            {{"hth", r.contractNo},
             {"zt", r.state},
             {"xm", r.name},
             {"xb", r.sex},
             {"rzrq", r.admission},
             {"ly", r.building},
             {"fj", r.room},
             {"cw", r.bed},
             {"yfy", r.monthlyFee},
             {"rfy", r.dayRate},
             {"cwf", r.bedFee},
             {"cyrq", r.discharge},
             {"jfsj", r.paidUp},
             {"csf", r.initialFeesPaid}});
}

inline void addLedger(TestDatabase& db, const QString& contractNo, const QString& kind, const QString& state, double amount,
                      const QString& description, const QString& feeName)
{
    // Receipt number and date are the same for every row, and the resident and operator names are
    // empty, so these rows can't be told apart by them.
    db.exec(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],"
                           "[说明],[费用名称]) values(:hth,'1002010001','2010-02-01',:lx,:zt,'',:je,'',:sm,:fymc)"),
            {{"hth", contractNo}, {"lx", kind}, {"zt", state}, {"je", amount}, {"sm", description}, {"fymc", feeName}});
}

inline void addStage(TestDatabase& db, const QString& code, const QString& name, const QString& start, const QString& end,
                     double fee)
{
    // There is no column list here: the values go in by position, so their order and number must
    // match the table.
    db.exec(QStringLiteral("insert into [阶段费用信息] values(:bm,:mc,:qsrq,:jzrq,:fy,'')"),
            {{"bm", code}, {"mc", name}, {"qsrq", start}, {"jzrq", end}, {"fy", fee}});
}

inline void addService(TestDatabase& db, const QString& contractNo, const QString& date, const QString& state,
                       const QString& item, double amount, const QString& description)
{
    db.exec(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                           "values(:hth,:fwrq,'',:zt,:fwxm,:je,:sm)"),
            {{"hth", contractNo}, {"fwrq", date}, {"zt", state}, {"fwxm", item}, {"je", amount}, {"sm", description}});
}

inline void addLeave(TestDatabase& db, const QString& contractNo, const QString& state, const QString& from, const QVariant& to,
                     const QString& days)
{
    // The day count is stored twice, as the given text and as a number: "10" gives '10' and 10.
    // Text that isn't a whole number gives 0 in [天数1].
    db.exec(QStringLiteral("insert into [老人请假] ([合同号],[状态],[报假日期],[销假日期],[天数],[天数1]) "
                           "values(:hth,:zt,:bjrq,:xjrq,:ts,:ts1)"),
            {{"hth", contractNo}, {"zt", state}, {"bjrq", from}, {"xjrq", to}, {"ts", days}, {"ts1", days.toInt()}});
}

inline void addInitialFee(TestDatabase& db, const QString& contractNo, const QString& code, const QString& item, bool refunded,
                          double amount, bool valid)
{
    // Values go in by position: `refunded` is the fourth column and `valid` the sixth. Both are
    // flags, so swapping them would go unnoticed by the compiler.
    db.exec(QStringLiteral("insert into [老人初始费] values(:hth,:bm,:xm,:cytk,:je,:yx,'')"),
            {{"hth", contractNo}, {"bm", code}, {"xm", item}, {"cytk", refunded}, {"je", amount}, {"yx", valid}});
}

inline void setRefundThreshold(TestDatabase& db, int days)
{
    // Without a where clause this changes every row of the table, and adds none if it is empty.
    db.exec(QStringLiteral("update [系统参数] set [退费天数]=:tfts"), {{"tfts", days}});
}

// Every row of a table, its fields by position joined with "|" (amounts with two decimals).
inline QStringList tableRows(TestDatabase& db, const QString& table)
{
    QStringList rows;
    // A table name can't be a bound parameter, so it is joined into the text, brackets included.
    // No order is asked for, so the rows come as the database returns them.
    db::Statement& st = db.connection.statement(QStringLiteral("select * from ") + table);
    st.bindAll({});
    while (st.step()) {
        QStringList fields;
        for (int i = 0; i < st.columnCount(); ++i) {
            const QVariant v = st.columnValue(i);
            // Doubles get two decimals, so 1000.0 reads "1000.00"; integers keep their plain form
            // and a null becomes an empty field.
            fields << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        rows << fields.join(QLatin1Char('|'));
    }
    // The statement is held by reference and belongs to the connection; resetting it ends the read
    // before the caller goes on to write.
    st.reset();
    return rows;
}

// Fixes today for one test.
class FixedToday {
public:
    explicit FixedToday(const char* date)
    {
        // The text must be yyyy-MM-dd. Anything else gives an invalid date, which is also what the
        // destructor passes to end the pinning.
        sys::setFixedNow(QDateTime(QDate::fromString(QString::fromLatin1(date), QStringLiteral("yyyy-MM-dd")), QTime(9, 30)));
    }
    // Earlier values aren't remembered: with two objects nested, the end of the inner one also
    // ends the outer one's date.
    ~FixedToday() { sys::setFixedNow(QDateTime()); }
};

} // namespace feefixtures
