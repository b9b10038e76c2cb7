/*
 * Checks how the pending fee list of one resident is rebuilt in the database and what total comes
 * back, with today pinned to 20 March 2010. Tests store their residents, leaves or services, call
 * RebuildPendingFeeLines and compare the table's rows as joined text. The last one writes through
 * ReplaceFeeLines and shows that the two tables stay apart.
 */
#include "fees/pendingfees.h"
#include "platform/db/error.h"
#include "tests/fees/fee_fixtures.h"

#include <gtest/gtest.h>

using namespace fees;
using namespace feefixtures;

namespace {

class PendingFees : public ::testing::Test {
protected:
    TestDatabase db;
    FixedToday today{"2010-03-20"};
};

} // namespace

TEST_F(PendingFees, OneLineForTheCurrentMonthWithItsTotal)
{
    Resident r;
    // This date sets the first month billed: 2010-03-01 gives one line for March, while 2010-02-01
    // in the later tests gives two.
    r.paidUp = QStringLiteral("2010-03-01");
    addResident(db, r);

    const FeesDue due = RebuildPendingFeeLines(db.connection, "010001", "入住");

    EXPECT_EQ(tableRows(db, "[临时缴费明细1]"), QStringList{"1|入住费|交款|1000.00|2010年3月份入住费|0|2010年3月份入住费"});
    EXPECT_EQ(due.total.text(), QStringLiteral("1000.00"));
}

TEST_F(PendingFees, OnlyRefundsGiveANegativeTotal)
{
    addResident(db, Resident{});
    setRefundThreshold(db, 10);
    // The leave counts 10 days against a threshold of 10, so the refund is already due at
    // equality.
    addLeave(db, "010001", "已销假", "2010-03-01", "2010-03-10", "10");

    EXPECT_EQ(RebuildPendingFeeLines(db.connection, "010001", "入住").total.text(), QStringLiteral("-233.00"));
    EXPECT_EQ(tableRows(db, "[临时缴费明细1]"),
              QStringList{"1|请假退款|交款|-233.00|请假退入住费(2010.03.01 - 2010.03.10)|0|请假退入住费"});
}

TEST_F(PendingFees, AStateWithoutRulesEmptiesTheList)
{
    Resident r;
    r.paidUp = QStringLiteral("2010-03-01");
    addResident(db, r);
    RebuildPendingFeeLines(db.connection, "010001", "入住");

    // The call before left one line, so the zero count below shows that the list was really
    // emptied.
    EXPECT_EQ(RebuildPendingFeeLines(db.connection, "010001", "退住").total.text(), QStringLiteral("0.00"));
    EXPECT_EQ(db.count("[临时缴费明细1]"), 0);
}

TEST_F(PendingFees, ASecondResidentReplacesTheFirstAndNumbersStartAgain)
{
    Resident first;
    first.paidUp = QStringLiteral("2010-02-01");
    addResident(db, first);
    Resident second;
    second.contractNo = QStringLiteral("010002");
    addResident(db, second);
    addService(db, "010002", "2010-03-02", "新增", "理发", 30, "剪短");
    RebuildPendingFeeLines(db.connection, "010001", "入住");
    ASSERT_EQ(db.count("[临时缴费明细1]"), 2);

    RebuildPendingFeeLines(db.connection, "010002", "请假");

    EXPECT_EQ(tableRows(db, "[临时缴费明细1]"), QStringList{"1|特殊服务费|交款|30.00|理发 剪短|0|特殊服务费"});
}

TEST_F(PendingFees, AFailedRebuildKeepsTheLastList)
{
    Resident r;
    r.paidUp = QStringLiteral("2010-02-01");
    addResident(db, r);
    RebuildPendingFeeLines(db.connection, "010001", "入住");
    const QStringList before = tableRows(db, "[临时缴费明细1]");
    // Billing from January gives three lines, so two inserts succeed before the trigger stops the
    // third. The abort undoes only its own statement, so the old list survives only if the whole
    // rebuild is rolled back.
    db.exec("update [老人信息] set [最后缴费时间]='2010-01-01'");
    db.exec("create temp trigger fail_last after insert on [临时缴费明细1] when new.[序号]=3 "
            "begin select raise(abort,'x'); end");

    EXPECT_THROW(RebuildPendingFeeLines(db.connection, "010001", "入住"), db::DbError);
    EXPECT_EQ(tableRows(db, "[临时缴费明细1]"), before);
}

TEST_F(PendingFees, PaymentLinesGoToTheirOwnTable)
{
    RebuildPendingFeeLines(db.connection, "010001", "入住"); // no record: three months of 0.00
    // Both lines come in numbered 9 and are stored as 1 and 2: the number follows the position in
    // the list.
    ReplaceFeeLines(db.connection, FeeLineTable::Payment,
                    {{9, "入住费", "交款", Money::fromYuan(1000), "2010年3月份入住费", 0, "2010年3月份入住费"},
                     {9, "入住费", "交款", Money::fromYuan(500), "2010年2月份入住费", 12, "2010年2月份入住费"}});

    EXPECT_EQ(tableRows(db, "[临时缴费明细]"), (QStringList{"1|入住费|交款|1000.00|2010年3月份入住费|0|2010年3月份入住费",
                                                            "2|入住费|交款|500.00|2010年2月份入住费|12|2010年2月份入住费"}));
    EXPECT_EQ(db.count("[临时缴费明细1]"), 3);
}
