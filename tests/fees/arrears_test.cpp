/*
 * Checks the arrears list at two levels. ArrearsChargesOf() turns one resident's FeeInputs into
 * charges, while RebuildArrearsList() writes the charges of the residents in the database to one
 * table, numbered from 1, and returns the number of rows. The last test ties the two together by
 * building its expected table from LoadFeeInputs() and ArrearsChargesOf(). The database tests run
 * on a fixed day, 2010-03-20, from which the months are counted.
 */
#include "fees/arrears.h"
#include "fees/feeinputs.h"
#include "platform/db/error.h"
#include "tests/fees/fee_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fees;
using namespace feefixtures;

namespace {

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Flattens each charge to "amount|description" in list order, so that one comparison covers
// number, order and content of the charges.
QStringList chargeTexts(const QVector<ArrearsCharge>& charges)
{
    QStringList texts;
    for (const ArrearsCharge& c : charges)
        texts << c.amount.text() + QLatin1Char('|') + c.description;
    return texts;
}

class ArrearsList : public ::testing::Test {
protected:
    TestDatabase db;
    FixedToday today{"2010-03-20"};
};

} // namespace

// The expected months are whole blocks of 30 days, not calendar months: 2010-01-01 to 2010-03-01
// is 59 days and gives 1, and 2009-11-15 to 2010-03-20 is 125 days and gives 4. A paid-up day of
// today or earlier yields a row even when the count is 0; a later one yields none.
TEST(ArrearsCharges, MonthsCompletedSincePaidUpInOneRow)
{
    struct Case {
        const char* name;
        const char* paidUp;
        const char* today;
        QStringList charges;
    };
    const Case cases[] = {
        {"P ten days back: a row of 0", "2010-03-10", "2010-03-20", {"0.00|从2010年03月份至今0个月入住费"}},
        {"P today: a row of 0", "2010-03-20", "2010-03-20", {"0.00|从2010年03月份至今0个月入住费"}},
        {"P tomorrow: no row", "2010-03-21", "2010-03-20", {}},
        {"29 days: 0 months", "2010-01-31", "2010-03-01", {"0.00|从2010年01月份至今0个月入住费"}},
        {"59 days: 1 month", "2010-01-01", "2010-03-01", {"1000.00|从2010年01月份至今1个月入住费"}},
        {"over the year end", "2009-11-15", "2010-03-20", {"4000.00|从2009年11月份至今4个月入住费"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeeInputs in;
        in.resident.monthlyFee = Money::fromYuan(1000);
        in.resident.paidUp = day(c.paidUp);
        in.today = day(c.today);
        EXPECT_EQ(chargeTexts(ArrearsChargesOf(in)), c.charges);
    }
}

// Seven rows belong to 010001 and three to 010003. The residents in state 试住 and 结算 add none,
// though both are paid up only to 2010-01-01.
TEST_F(ArrearsList, RowsOfEveryResidentInResidenceOrOnLeaveNumberedAcrossTheList)
{
    setRefundThreshold(db, 3);
    addStage(db, "J01", "三月护理费", "2010-03-01", "2010-03-31", 310);
    addStage(db, "J02", "二月护理费", "2010-02-01", "2010-02-28", 280);

    Resident a; // 入住: every kind of row
    a.paidUp = QStringLiteral("2010-02-01");
    addResident(db, a);
    addLedger(db, "010001", "入住费", "挂账", 500, "2010年1月份入住费", "2010年1月份入住费");
    // This payment settles the February stage, so 010001 is charged only for March in row 2.
    // 010003 has no such record and is charged 280 for February in row 9.
    addLedger(db, "010001", "阶段性费用", "交款", 280, "二月护理费", "二月护理费");
    addService(db, "010001", "2010-03-02", "新增", "理发", 30, "剪短");
    addLeave(db, "010001", "已销假", "2010-02-25", "2010-03-06", "10");

    Resident trial;
    trial.contractNo = QStringLiteral("010002");
    trial.state = QStringLiteral("试住");
    trial.paidUp = QStringLiteral("2010-01-01");
    addResident(db, trial);

    Resident onLeave;
    onLeave.contractNo = QStringLiteral("010003");
    onLeave.state = QStringLiteral("请假");
    onLeave.name = QStringLiteral("李四");
    onLeave.sex = QStringLiteral("女");
    onLeave.room = QStringLiteral("202");
    onLeave.bed = QStringLiteral("2");
    onLeave.paidUp = QStringLiteral("2010-03-10");
    addResident(db, onLeave);
    addLedger(db, "010003", "阶段性费用", "挂账", 310, "三月护理费", "三月护理费");

    Resident discharged;
    discharged.contractNo = QStringLiteral("010004");
    discharged.state = QStringLiteral("结算");
    discharged.paidUp = QStringLiteral("2010-01-01");
    addResident(db, discharged);

    EXPECT_EQ(RebuildArrearsList(db.connection, 3), 10);
    EXPECT_EQ(tableRows(db, "[老人欠费清单]"),
              (QStringList{
                  "1|010001|张三|男|一号楼|101|1|500.00|2010年1月份入住费",
                  "2|010001|张三|男|一号楼|101|1|310.00|三月护理费(2010.03.01 - 2010.03.31)",
                  "3|010001|张三|男|一号楼|101|1|30.00|理发 剪短",
                  "4|010001|张三|男|一号楼|101|1|-233.00|请假退入住费(2010.02.25 - 2010.03.06)",
                  "5|010001|张三|男|一号楼|101|1|-100.00|请假退三月护理费(2010.03.01 - 2010.03.06)",
                  "6|010001|张三|男|一号楼|101|1|-100.00|请假退二月护理费(2010.02.25 - 2010.02.28)",
                  "7|010001|张三|男|一号楼|101|1|1000.00|从2010年02月份至今1个月入住费",
                  // a stage period on account counts as paid: only its ledger row
                  "8|010003|李四|女|一号楼|202|2|310.00|三月护理费",
                  "9|010003|李四|女|一号楼|202|2|280.00|二月护理费(2010.02.01 - 2010.02.28)",
                  "10|010003|李四|女|一号楼|202|2|0.00|从2010年03月份至今0个月入住费",
              }));
}

TEST_F(ArrearsList, TheThresholdGivenDecidesTheLeaveRefunds)
{
    addResident(db, Resident{}); // paid up to after today
    setRefundThreshold(db, 3);
    addLeave(db, "010001", "已销假", "2010-03-01", "2010-03-10", "10");

    // The argument, 11, goes against the stored 3. The leave lasts 10 days, enough for refunds at
    // 3 but short of 11, so the empty list shows that the argument was used.
    RebuildArrearsList(db.connection, 11);

    EXPECT_EQ(db.count("[老人欠费清单]"), 0);
}

TEST_F(ArrearsList, ARebuildReplacesTheListAndAFailedOneKeepsIt)
{
    Resident r;
    r.paidUp = QStringLiteral("2010-03-01");
    addResident(db, r);
    RebuildArrearsList(db.connection, 3);
    const QStringList before = tableRows(db, "[老人欠费清单]");
    ASSERT_EQ(before.size(), 1);
    addService(db, "010001", "2010-03-02", "新增", "理发", 30, "剪短");
    // The row for the months since the paid-up day starts with 从 and comes after the service row,
    // so the abort strikes when part of the new list is already written. Only undoing the whole
    // rebuild brings the old list back.
    db.exec("create temp trigger fail_last after insert on [老人欠费清单] when new.[说明] like '从%' "
            "begin select raise(abort,'x'); end");

    EXPECT_THROW(RebuildArrearsList(db.connection, 3), db::DbError);
    EXPECT_EQ(tableRows(db, "[老人欠费清单]"), before);

    db.exec("drop trigger fail_last");
    EXPECT_EQ(RebuildArrearsList(db.connection, 3), 2);
    EXPECT_EQ(tableRows(db, "[老人欠费清单]").first(), QStringLiteral("1|010001|张三|男|一号楼|101|1|30.00|理发 剪短"));
}

// Each resident's rows are what the fee rules give that resident alone, however
// the contract numbers sort, whatever other residents' records lie between
// theirs, and with services and leaves of one day in the order they were made.
TEST_F(ArrearsList, EachResidentGetsTheRowsTheFeeRulesGiveThemAlone)
{
    setRefundThreshold(db, 3);
    addStage(db, "J01", "三月护理费", "2010-03-01", "2010-03-31", 310);
    addStage(db, "J02", "二月护理费", "2010-02-01", "2010-02-28", 280);
    // Stores the resident as well as returning it. The braced list below is evaluated left to
    // right, so residents enter the database in the order written, which is not that of their
    // contract numbers.
    const auto resident = [&](const char* contractNo, const char* state, const char* name, const char* paidUp) {
        Resident r;
        r.contractNo = QString::fromUtf8(contractNo);
        r.state = QString::fromUtf8(state);
        r.name = QString::fromUtf8(name);
        r.paidUp = QString::fromUtf8(paidUp);
        addResident(db, r);
        return r;
    };
    // 010010 is entered twice, so its rows are expected twice. 010005 is in state 结算 and stays out
    // of the list in spite of its records.
    const Resident residents[] = {
        resident("9", "入住", "张三", "2010-02-01"),      resident("10", "请假", "李四", "2010-03-10"),
        resident("010010", "入住", "王五", "2010-04-01"), resident("010005", "结算", "赵六", "2010-01-01"),
        resident("010002", "入住", "钱七", "2010-01-15"), resident("010010", "入住", "王五", "2010-04-01"),
    };
    for (const char* contractNo : {"9", "010005", "10"}) {
        addLedger(db, contractNo, "入住费", "挂账", 500, "2010年1月份入住费", "2010年1月份入住费");
        addService(db, contractNo, "2010-03-02", "新增", "理发", 30, "剪短");
        addService(db, contractNo, "2010-03-02", "新增", "洗衣", 20, "");
        addService(db, contractNo, "2010-03-01", "新增", "送餐", 10, "");
        addService(db, contractNo, "2010-03-02", "已结算", "修脚", 15, "");
        addLeave(db, contractNo, "已销假", "2010-02-25", "2010-03-06", "10");
        addLeave(db, contractNo, "已销假", "2010-02-25", "2010-02-28", "4");
    }
    addLedger(db, "10", "阶段性费用", "交款", 280, "二月护理费", "二月护理费");
    addLedger(db, "9", "阶段性费用", "挂账", 310, "三月护理费", "三月护理费");
    addService(db, "010010", "2010-03-05", "新增", "理发", 30, "");
    addLedger(db, "010002", "入住费", "挂账", 800, "2009年12月份入住费", "2009年12月份入住费");

    QStringList expected;
    // Contract numbers sort as text, not as numbers: "010010" comes before "10", and "10" before
    // "9".
    for (const char* contractNo : {"010002", "010010", "010010", "10", "9"}) {
        const auto r = std::find_if(std::begin(residents), std::end(residents),
                                    [&](const Resident& one) { return one.contractNo == QString::fromUtf8(contractNo); });
        // LoadFeeInputs() is given no threshold, so the 3 stored above has to match the 3 passed
        // to RebuildArrearsList() below. The strings go into a single arg() call, which replaces
        // them in one pass, so a percent sign in a description cannot be taken for a place marker.
        for (const ArrearsCharge& charge : ArrearsChargesOf(LoadFeeInputs(db.connection, r->contractNo)))
            expected << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                            .arg(expected.size() + 1)
                            .arg(r->contractNo, r->name, r->sex, r->building, r->room, r->bed, charge.amount.text(),
                                 charge.description);
    }

    EXPECT_EQ(RebuildArrearsList(db.connection, 3), expected.size());
    EXPECT_EQ(tableRows(db, "[老人欠费清单]"), expected);
    // Keeps the comparison from passing on two nearly empty lists.
    EXPECT_GT(expected.size(), 20);
}
