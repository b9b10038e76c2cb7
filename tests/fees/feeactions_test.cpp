/*
 * Checks which charge lines, totals and dates a settlement works out, and what stays pending once
 * it is paid. Most cases insert a resident, call prepare for contract 010001 and compare the
 * returned handover together with the rows left in [临时缴费明细]. The modes are run in the pairs 1/5,
 * 2/6, 3/7 and 4/8, and both modes of a pair must give the same result. The last tests fill the
 * working tables by hand and look at RebuildPendingAfterPayment, which writes its lines to
 * [临时缴费明细1].
 */
#include "fees/feeactions.h"
#include "fees/feeinputs.h"
#include "fees/yjsave.h"
#include "tests/fees/fee_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace feefixtures;

struct Prepared {
    SettlementHandover handover;
    QStringList lines; // the working table's rows
};

// The contract number is built in, so a test has to insert its resident as 010001, the default of
// Resident.
Prepared prepare(TestDatabase& db, int mode)
{
    const std::optional<SettlementHandover> handover = PrepareSettlement(db.connection, QStringLiteral("010001"), mode);
    EXPECT_TRUE(handover.has_value());
    // If no handover came back, an empty one is used. The test then fails on its comparisons
    // instead of reading an empty optional.
    return {handover.value_or(SettlementHandover{}), tableRows(db, QStringLiteral("[临时缴费明细]"))};
}

TEST(PrepareSettlement, MonthlySettlementCountsTheMonthsOwed)
{
    struct Case {
        const char* today;
        const char* paidUp;
        QStringList lines;
        const char* lastPayTime;
        const char* settleDate;
    };
    // The paid-up date is the first day not yet paid. Paid up to 2010-11-01 and settled in January
    // 2011, November, December and January are owed, and the date moves to 2011-02-01. The
    // settlement date is the day before it. A resident paid beyond this month owes nothing and
    // keeps his date, even in mid-month.
    const Case cases[] = {
        {"2011-01-15",
         "2010-11-01",
         {"1|入住费|交款|1000.00|2010年11月份入住费|0|2010年11月份入住费",
          "2|入住费|交款|1000.00|2010年12月份入住费|0|2010年12月份入住费",
          "3|入住费|交款|1000.00|2011年1月份入住费|0|2011年1月份入住费"},
         "2011-02-01",
         "2011-01-31"},
        {"2011-01-15", "2011-02-01", {}, "2011-02-01", "2011-01-31"},
        {"2011-01-15", "2011-03-10", {}, "2011-03-10", "2011-03-09"},
    };
    for (int mode : {3, 7}) {
        for (const Case& c : cases) {
            FixedToday today(c.today);
            TestDatabase db;
            Resident r;
            r.paidUp = QString::fromUtf8(c.paidUp);
            addResident(db, r);
            const Prepared p = prepare(db, mode);
            EXPECT_EQ(p.lines, c.lines) << c.paidUp;
            EXPECT_EQ(p.handover.lastPayTime, QString::fromUtf8(c.lastPayTime)) << c.paidUp;
            EXPECT_EQ(p.handover.settleDate, QString::fromUtf8(c.settleDate)) << c.paidUp;
            // Every line here is one full month at 1000, so three lines make 3000 and an empty
            // list makes zero.
            EXPECT_EQ(p.handover.total, Money::fromYuan(1000 * c.lines.size()));
            EXPECT_EQ(p.handover.feeMode, mode);
        }
    }
}

TEST(PrepareSettlement, DischargeSettlementPaysUpAsFarAsItsStayLines)
{
    struct Case {
        const char* paidUp;
        const char* discharge;
        QStringList descriptions;
        const char* lastPayTime;
        const char* settleDate;
    };
    // Paid up to 2010-05-01 means paid through 30 April, so leaving on the 20th gives back 10 days
    // and leaving on the 30th gives no line. The paid-up date moves on one month for each stay
    // line and lands on the first: four lines from 2010-03-15 lead to 2010-07-01. It stays put
    // when the discharge falls in the month of the paid-up date, as in the first case.
    const Case cases[] = {
        {"2010-06-03", "2010-06-10", {"2010年6月3日到10日入住费"}, "2010-06-03", "2010-06-02"},
        {"2010-05-01", "2010-04-20", {"退回10天入住费"}, "2010-06-01", "2010-05-31"},
        {"2010-05-01", "2010-04-30", {}, "2010-05-01", "2010-04-30"},
        {"2010-03-15",
         "2010-06-10",
         {"2010年3月份剩余17天入住费", "2010年4月份入住费", "2010年5月份入住费", "2010年6月11日前入住费"},
         "2010-07-01",
         "2010-06-30"},
        {"2010-02-01", "2010-03-05", {"2010年3月6日前入住费"}, "2010-03-01", "2010-02-28"},
    };
    for (int mode : {4, 8}) {
        for (const Case& c : cases) {
            // Later than all the discharge days above, so the stay lines must end with the
            // discharge and not with today.
            FixedToday today("2010-07-05");
            TestDatabase db;
            Resident r;
            r.state = QStringLiteral("结算");
            r.paidUp = QString::fromUtf8(c.paidUp);
            r.discharge = QString::fromUtf8(c.discharge);
            addResident(db, r);
            const Prepared p = prepare(db, mode);
            QStringList descriptions;
            // Counted from 0, field 4 of a joined row is the description; amounts aren't compared
            // in this test.
            for (const QString& line : p.lines)
                descriptions << line.section(QLatin1Char('|'), 4, 4);
            EXPECT_EQ(descriptions, c.descriptions) << c.paidUp << " " << c.discharge;
            EXPECT_EQ(p.handover.lastPayTime, QString::fromUtf8(c.lastPayTime)) << c.paidUp << " " << c.discharge;
            EXPECT_EQ(p.handover.settleDate, QString::fromUtf8(c.settleDate)) << c.paidUp << " " << c.discharge;
        }
    }
}

TEST(PrepareSettlement, AdmissionPaymentStartsFromTheAdmissionDay)
{
    FixedToday today("2010-03-20");
    TestDatabase db;
    Resident r;
    r.state = QStringLiteral("试住");
    r.admission = QStringLiteral("2010-03-15");
    // With no paid-up date at all, the expected lines and dates can only come from the admission
    // day.
    r.paidUp = QString();
    addResident(db, r);
    addInitialFee(db, "010001", "01", QStringLiteral("押金"), true, 2000, true);
    // Not valid, so its 300 must appear neither in the lines nor in the total.
    addInitialFee(db, "010001", "02", QStringLiteral("床品"), false, 300, false);
    addLedger(db, "010001", QStringLiteral("特殊服务费"), QStringLiteral("挂账"), 50, QStringLiteral("理发"),
              QStringLiteral("特殊服务费"));
    // The stage covers all 31 days of March at 310, which is 10 a day. From the 15th on, 17 days
    // are charged, giving 170.
    addStage(db, "01", QStringLiteral("取暖费"), "2010-03-01", "2010-03-31", 310);

    // Both modes use the same database, so the second run must replace the working rows of the
    // first; otherwise each line would appear twice.
    for (int mode : {2, 6}) {
        const Prepared p = prepare(db, mode);
        QStringList descriptions;
        for (const QString& line : p.lines)
            descriptions << line.section(QLatin1Char('|'), 1, 1) + ':' + line.section(QLatin1Char('|'), 4, 4);
        EXPECT_EQ(descriptions, (QStringList{"初始费用:押金", "特殊服务费:理发", "入住费:2010年3月份剩余17天入住费",
                                             "阶段性费用:取暖费(2010.03.15 - 2010.03.31)"}));
        EXPECT_EQ(p.handover.settleDate, "2010-03-31");
        EXPECT_EQ(p.handover.lastPayTime, "2010-03-15");
        // The stay is 17 days at 33.33, or 566.61, and the expected 566 shows that the fraction is
        // dropped, not rounded.
        EXPECT_EQ(p.handover.total, Money::fromYuan(2000 + 50 + 566 + 170));
        EXPECT_EQ(p.handover.residentName, QStringLiteral("张三"));
        EXPECT_EQ(p.handover.monthlyFee, Money::fromYuan(1000));
    }
}

TEST(PrepareSettlement, InitialFeesListTheValidItemsWhateverTheFlag)
{
    FixedToday today("2010-03-20");
    // The paid flag is tried both ways because preparation doesn't look at it; refusing a second
    // payment is left to the list window.
    for (bool paid : {false, true}) {
        TestDatabase db;
        Resident r;
        r.state = QStringLiteral("试住");
        r.admission = QStringLiteral("2010-03-15");
        r.initialFeesPaid = paid;
        addResident(db, r);
        db.exec("update [老人信息] set [老人余额]=88.5");
        // Code 02 goes in before 01, yet the expected lines start with 01: they follow the item
        // code, not the order of insertion.
        addInitialFee(db, "010001", "02", QStringLiteral("床品"), false, 300, true);
        addInitialFee(db, "010001", "01", QStringLiteral("押金"), true, 2000, true);
        addInitialFee(db, "010001", "03", QStringLiteral("空调"), false, 100, false);
        for (int mode : {1, 5}) {
            const Prepared p = prepare(db, mode);
            EXPECT_EQ(p.lines, (QStringList{"1|初始费用|交款|2000.00|押金|0|押金", "2|初始费用|交款|300.00|床品|0|床品"}));
            EXPECT_EQ(p.handover.total, Money::fromYuan(2300));
            // For initial fees the settlement date is the day before admission and the paid-up
            // date is today, whatever paid-up date the resident row holds.
            EXPECT_EQ(p.handover.settleDate, "2010-03-14");
            EXPECT_EQ(p.handover.lastPayTime, "2010-03-20");
            EXPECT_EQ(p.handover.bankBalance, Money::fromCents(8850));
        }
    }
}

// Having nothing to charge is still a successful preparation: prepare expects a handover, here
// with a zero total.
TEST(PrepareSettlement, NoValidInitialFeeGivesNoLine)
{
    TestDatabase db;
    addResident(db, Resident{});
    addInitialFee(db, "010001", "01", QStringLiteral("押金"), true, 2000, false);
    const Prepared p = prepare(db, 5);
    EXPECT_TRUE(p.lines.isEmpty());
    EXPECT_TRUE(p.handover.total.isZero());
}

TEST(PrepareSettlement, AnUnknownContractTouchesNothing)
{
    TestDatabase db;
    // An old row is put in first. It must survive, which shows that the working table isn't
    // emptied until the contract has been found.
    db.exec("insert into [临时缴费明细] values (1,'入住费','交款',10,'旧行',0,'入住费')");
    EXPECT_FALSE(PrepareSettlement(db.connection, QStringLiteral("010009"), 7).has_value());
    EXPECT_EQ(db.count("[临时缴费明细]"), 1);
}

// One line is paid and one is left on account. Saving carries the second into the ledger, and the
// rebuild must bring it back as the only pending line.
TEST(RebuildPendingAfterPayment, AMonthlySettlementLeavesTheItemsOnAccount)
{
    FixedToday today("2010-04-10");
    TestDatabase db;
    addResident(db, Resident{});
    db.exec("insert into [临时缴费明细] values (1,'入住费','交款',1000,'2010年4月份入住费',0,'2010年4月份入住费')");
    db.exec("insert into [临时缴费明细] values (2,'特殊服务费','挂账',35,'理发 ',0,'特殊服务费')");
    fees::Payment payment;
    payment.feeMode = 7;
    payment.contractNo = "010001";
    // Only the lodging line counts as due; the 35 marked 挂账 is left out of the payment.
    payment.due = Money::fromYuan(1000);
    payment.lastPayTime = "2010-05-01";
    fees::SavePayment(db.connection, payment);
    // The ledger number exists only after SavePayment has written the row, so it has to be read
    // here and not earlier.
    const QString carried = db.scalar("select [编号] from [老人缴费明细] where [状态]='挂账'").toString();

    EXPECT_EQ(RebuildPendingAfterPayment(db.connection, 7, "010001"), Money::fromYuan(35));
    // The line returns with state 交款, ready to be paid, and carries its ledger number. The
    // trailing space in the description must be kept.
    EXPECT_EQ(tableRows(db, "[临时缴费明细1]"), QStringList{"1|特殊服务费|交款|35.00|理发 |" + carried + "|特殊服务费"});
    // What the pending-fee list shows right after, by the fee rules, is the same.
    EXPECT_EQ(fees::ComputeFeesDue(db.connection, "010001", QStringLiteral("入住")).lines.size(), 1);
}

TEST(RebuildPendingAfterPayment, ADischargeLeavesNothingPending)
{
    TestDatabase db;
    addResident(db, Resident{});
    // A leftover row makes sure that the table is really emptied and wasn't just empty from the
    // start.
    db.exec("insert into [临时缴费明细1] values (1,'入住费','交款',1000,'x',0,'x')");
    EXPECT_TRUE(RebuildPendingAfterPayment(db.connection, 8, "010001").isZero());
    EXPECT_EQ(db.count("[临时缴费明细1]"), 0);
}

} // namespace
