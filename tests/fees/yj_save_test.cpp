/*
 * Checks how a payment is booked, by calling fees::SavePayment directly on a test database and
 * reading back the tables it changes. The lines to book come from a working table that writeLines
 * fills, while the Payment carries sums, dates, way of payment and fee mode. The mode decides the
 * outcome: 1 and 5 book initial fees, 2 and 6 an admission, 7 a monthly settlement and 8 a
 * discharge. PaymentRefusal judges a Payment without touching the database. Tests that loop over
 * cases create a database for each one, since their queries expect a single cash book row.
 */
#include "fees/yjsave.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "tests/fees/yj_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace yjtest;
using fees::Payment;
using fees::PaymentWay;

class PaymentSave : public ::testing::Test {
protected:
    // Receipt numbers and booking dates derive from this time: 2024-03-20 gives 2403200001, the
    // date as yyMMdd followed by a four-digit count.
    void SetUp() override { sys::setFixedNow(QDateTime(QDate(2024, 3, 20), QTime(10, 30))); }
    // A null QDateTime replaces the fixed time, so 2024-03-20 does not carry over into later
    // tests.
    void TearDown() override { sys::setFixedNow(QDateTime()); }

    // A payment for resident 010001 with no discount set. The two dates are plain inputs, and
    // depending on the mode the save stores them, moves them or puts another date in their place,
    // so a test sets those whose result it checks.
    Payment payment(int mode, double due) const
    {
        Payment p;
        p.feeMode = mode;
        p.contractNo = "010001";
        p.residentName = "张三";
        p.operatorName = "王会计";
        p.due = Money::fromDouble(due);
        p.settleDate = "2024-03-31";
        p.lastPayTime = "2024-05-01";
        return p;
    }

    // Reads without a condition, so the answer is unambiguous just while the cash book holds one
    // row.
    QVariant cashBook(const QString& column) { return t.scalar("select [" + column + "] from [老人现金记账]"); }

    TestDatabase t;
};

TEST_F(PaymentSave, MonthlySettlementWithALineOnAccount)
{
    insertResident(t, {});
    insertRow(t, "老人特殊服务", {{"合同号", "010001"}, {"状态", "新增"}, {"服务项目", "理发"}, {"金额", 20.0}});
    // The same service for another contract must stay 新增, which shows that settling is limited to
    // the payer.
    insertRow(t, "老人特殊服务", {{"合同号", "010002"}, {"状态", "新增"}, {"服务项目", "理发"}, {"金额", 20.0}});
    insertRow(t, "老人请假", {{"合同号", "010001"}, {"状态", "已销假"}, {"天数", "10"}});
    // This leave has not ended, so it must stay open while the ended one above is settled.
    insertRow(t, "老人请假", {{"合同号", "010001"}, {"状态", "请假"}});
    // Values are type, state, amount, description, number of the ledger row the line was carried
    // from (0 for none) and fee name. Just the 交款 lines make up the due sum: 20 + 1000 = 1020. The
    // refund of -233 is on account and stays out of it.
    writeLines(t, {{"特殊服务费", "交款", 20, "理发 "},
                   {"请假退款", "挂账", -233, "请假退入住费(2024.02.01 - 2024.02.10)", 0, "请假退入住费"},
                   {"入住费", "交款", 1000, "2024年3月份入住费"}});

    Payment p = payment(7, 1020);
    p.lastPayTime = "2024-04-01";
    const fees::SavedPayment saved = fees::SavePayment(t.connection, p);

    EXPECT_EQ(saved.receiptNumber, "2403200001");
    EXPECT_EQ(t.scalar("select [缴费单号] from [缴费单号]").toString(), "2403200001");
    // All three lines reach the ledger under the one receipt number, the one on account included.
    EXPECT_EQ(t.scalar("select count(*) from [老人缴费明细] where [缴费单号]='2403200001' and [合同号]='010001' "
                       "and [日期]='2024-03-20' and [老人]='张三' and [操作员]='王会计'")
                  .toInt(),
              3);
    EXPECT_EQ(t.scalar("select [金额] from [老人缴费明细] where [状态]='挂账'").toDouble(), -233);
    EXPECT_EQ(t.scalar("select [费用名称] from [老人缴费明细] where [状态]='挂账'").toString(), "请假退入住费");

    EXPECT_EQ(t.count("[老人现金记账]"), 1);
    EXPECT_EQ(cashBook("类型").toString(), "月结缴费");
    EXPECT_EQ(cashBook("项目").toString(), "月结缴费");
    EXPECT_EQ(cashBook("单号").toString(), "2403200001");
    EXPECT_EQ(cashBook("收款日期").toString(), "2024-03-20");
    // A monthly settlement is dated the day before the payment, 2024-03-19, and not the 2024-03-31
    // passed in settleDate.
    EXPECT_EQ(cashBook("结算日期").toString(), "2024-03-19");
    EXPECT_EQ(cashBook("收款人").toString(), "王会计");
    EXPECT_EQ(cashBook("应收金额").toDouble(), 1020);
    EXPECT_EQ(cashBook("实收金额").toDouble(), 1020);
    EXPECT_EQ(cashBook("现金付款").toDouble(), 1020);
    EXPECT_EQ(t.count("[老人银行明细]"), 0);

    EXPECT_EQ(t.scalar("select count(*) from [老人特殊服务] where [状态]='已结算' and [缴款单号]='2403200001' "
                       "and [缴款日期]='2024-03-20'")
                  .toInt(),
              1);
    EXPECT_EQ(t.scalar("select [状态] from [老人特殊服务] where [合同号]='010002'").toString(), "新增");
    EXPECT_EQ(t.scalar("select count(*) from [老人请假] where [状态]='已结算' and [退款单号]='2403200001' "
                       "and [退款日期]='2024-03-20'")
                  .toInt(),
              1);
    EXPECT_EQ(t.scalar("select count(*) from [老人请假] where [状态]='请假'").toInt(), 1);
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-04-01");
    EXPECT_EQ(residentValue(t, "状态").toString(), "入住");
    // An empty state tells the caller that the resident's state did not change.
    EXPECT_TRUE(saved.state.isEmpty());
}

TEST_F(PaymentSave, ACarriedLineReplacesItsLedgerRow)
{
    insertResident(t, {});
    insertRow(t, "老人缴费明细",
              {{"合同号", "010001"},
               {"缴费单号", "2402010001"},
               {"状态", "挂账"},
               {"类型", "入住费"},
               {"金额", 500.0},
               {"说明", "旧账"},
               {"费用名称", "入住费"}});
    // The number is read before the save, because the save removes this row.
    const qint64 old = t.scalar("select [编号] from [老人缴费明细]").toLongLong();
    // The fifth value ties the line to the old ledger row. Without it the save would have no sign
    // that this debt is already booked, and the 500 would stand in the ledger twice.
    writeLines(t, {{"入住费", "免除", 500, "旧账", old, "入住费"}});

    fees::SavePayment(t.connection, payment(7, 0));

    EXPECT_EQ(t.count("[老人缴费明细]"), 1);
    // The replacement gets a number of its own, so the old number must no longer be found, while
    // the count of 1 shows that a row took its place.
    EXPECT_EQ(t.scalar("select count(*) from [老人缴费明细] where [编号]=:bh", {{"bh", old}}).toInt(), 0);
    EXPECT_EQ(t.scalar("select [状态] || '/' || [缴费单号] from [老人缴费明细]").toString(), "免除/2403200001");
}

TEST_F(PaymentSave, TheResidentBankPays)
{
    insertResident(t, {{"老人余额", 500.0}});
    writeLines(t, {{"入住费", "交款", 480, "2024年3月份入住费"}});
    Payment p = payment(7, 480);
    p.way = PaymentWay::ResidentBank;
    // PaymentRefusal gets no connection and can judge just by this field, so the caller has to
    // fill it with the resident's stored balance, here 500.
    p.bankBalance = Money::fromYuan(500);
    ASSERT_FALSE(fees::PaymentRefusal(p));

    fees::SavePayment(t.connection, p);

    EXPECT_EQ(t.count("[老人银行明细]"), 1);
    EXPECT_EQ(t.scalar("select [清单类型] || '/' || [结算方式] || '/' || [合同号] || '/' || [老人] || '/' || [操作员] "
                       "from [老人银行明细]")
                  .toString(),
              "消费/老人银行/010001/张三/王会计");
    EXPECT_EQ(t.scalar("select [发生金额] from [老人银行明细]").toDouble(), 480);
    // 500 - 480 = 20 is left, and the resident's own balance below must show the same figure.
    EXPECT_EQ(t.scalar("select [剩余金额] from [老人银行明细]").toDouble(), 20);
    EXPECT_TRUE(t.scalar("select [存取日期] from [老人银行明细]").isNull());
    EXPECT_EQ(t.scalar("select [操作时间] from [老人银行明细]").toString(), "2024-03-20 10:30:00");
    EXPECT_EQ(residentValue(t, "老人余额").toDouble(), 20);
    EXPECT_EQ(cashBook("老人银行").toDouble(), 480);
    // The bank column takes the whole sum, so the other three ways must add up to nothing.
    EXPECT_EQ(cashBook("现金付款").toDouble() + cashBook("刷卡付款").toDouble() + cashBook("转账付款").toDouble(), 0);
}

TEST_F(PaymentSave, TheWayOfPaymentChoosesTheCashBookColumn)
{
    const std::pair<PaymentWay, const char*> ways[] = {
        {PaymentWay::Cash, "现金付款"}, {PaymentWay::Card, "刷卡付款"}, {PaymentWay::Transfer, "转账付款"}};
    for (const auto& [way, column] : ways) {
        TestDatabase db;
        insertResident(db, {});
        Payment p = payment(3, 300);
        // Due 300 less a discount of 100 leaves 200 as the amount paid, while the discount is kept
        // in its own column.
        p.discount = Money::fromYuan(100);
        p.way = way;
        fees::SavePayment(db.connection, p);
        EXPECT_EQ(db.scalar(QStringLiteral("select [%1] from [老人现金记账]").arg(column)).toDouble(), 200) << column;
        // The sum over the four columns shows that the other three hold 0. They may not be Null
        // either, since in SQL one Null would make the whole sum Null.
        EXPECT_EQ(db.scalar("select [现金付款]+[刷卡付款]+[老人银行]+[转账付款] from [老人现金记账]").toDouble(), 200);
        EXPECT_EQ(db.scalar("select [优惠金额] from [老人现金记账]").toDouble(), 100);
        EXPECT_EQ(db.count("[老人银行明细]"), 0);
    }
}

TEST_F(PaymentSave, RefusesWhatItCannotBook)
{
    struct Case {
        double due;
        double discount;
        PaymentWay way;
        double balance;
        const char* refusal; // empty: allowed
    };
    // A discount may run from 0 up to the due sum, both included: 1500 of 1500 passes, 1500.01
    // does not. When nothing is due or money goes back, 0 is the one discount accepted. The bank
    // balance is compared with the sum after the discount, so 520 is too much for 500 but 520 - 30
    // = 490 fits. For cash and card the balance does not count.
    const Case cases[] = {
        {1500, 0, PaymentWay::Cash, 0, ""},
        {1500, 1500, PaymentWay::Cash, 0, ""},
        {1500, -1, PaymentWay::Cash, 0, "优惠金额不能小于0或大于应收金额！"},
        {1500, 1500.01, PaymentWay::Cash, 0, "优惠金额不能小于0或大于应收金额！"},
        {0, 0, PaymentWay::Cash, 0, ""},
        {0, 10, PaymentWay::Cash, 0, "优惠金额不能小于0或大于应收金额！"},
        {-200, 0, PaymentWay::Cash, 0, ""},
        {-200, -10, PaymentWay::Cash, 0, "优惠金额不能小于0或大于应收金额！"},
        {480, 0, PaymentWay::ResidentBank, 500, ""},
        {520, 0, PaymentWay::ResidentBank, 500, "老人银行余额不足，请选择其它方式付款！"},
        {520, 30, PaymentWay::ResidentBank, 500, ""},
        {520, 0, PaymentWay::Card, 0, ""},
    };
    for (const Case& c : cases) {
        Payment p = payment(7, c.due);
        p.discount = Money::fromDouble(c.discount);
        p.way = c.way;
        p.bankBalance = Money::fromDouble(c.balance);
        // No refusal becomes an empty text here, which matches the empty entry in the table of
        // cases.
        EXPECT_EQ(fees::PaymentRefusal(p).value_or(QString()), QString::fromUtf8(c.refusal)) << c.due << " " << c.discount;
    }
}

TEST_F(PaymentSave, InitialFeesMarkTheResidentPaid)
{
    for (int mode : {1, 5}) {
        TestDatabase db;
        // Null as the last payment stands for a resident who has not paid anything yet.
        insertResident(db, {{"状态", "试住"}, {"顺序", 1}, {"初始费", 0}, {"最后缴费时间", QVariant()}});
        writeLines(db, {{"初始费用", "交款", 2000, "押金"}});
        Payment p = payment(mode, 2000);
        p.settleDate = "2024-01-09";
        fees::SavePayment(db.connection, p);
        EXPECT_EQ(residentValue(db, "初始费").toInt(), 1);
        // The day of the payment is stored here, and the 2024-05-01 in lastPayTime is not used.
        // The resident also stays on trial, because initial fees alone do not admit anyone.
        EXPECT_EQ(residentValue(db, "最后缴费时间").toString(), "2024-03-20");
        EXPECT_EQ(residentValue(db, "状态").toString(), "试住");
        EXPECT_EQ(db.scalar("select [类型] || '/' || [项目] || '/' || [结算日期] from [老人现金记账]").toString(),
                  "入住缴费/入住缴费/2024-01-09");
    }
}

TEST_F(PaymentSave, AdmissionMovesTheResidentIn)
{
    for (int mode : {2, 6}) {
        TestDatabase db;
        insertResident(db, {{"状态", "试住"}, {"顺序", 1}, {"初始费", 0}, {"最后缴费时间", QVariant()}});
        // Resident 010001 lies in bed 2 of room 101. Bed 1 belongs to someone else and bed 3 is
        // free, so a save that touched the wrong bed would show.
        insertRow(db, "房间信息",
                  {{"房间", "101"}, {"1床", "使用"}, {"2床", "试住"}, {"3床", "空闲"}, {"合同1", "010009"}, {"合同2", "010001"}});
        // The same bed number in another room, to show that the room is part of the condition.
        insertRow(db, "房间信息", {{"房间", "102"}, {"2床", "试住"}, {"合同2", "010005"}});
        writeLines(db, {{"入住费", "交款", 566, "2024年3月份剩余17天入住费", 0, "入住费"}});
        Payment p = payment(mode, 566);
        p.lastPayTime = "2024-05-01"; // two months added from 2024-03-15
        const fees::SavedPayment saved = fees::SavePayment(db.connection, p);
        EXPECT_EQ(saved.state, "入住");
        EXPECT_EQ(residentValue(db, "状态").toString(), "入住");
        EXPECT_EQ(residentValue(db, "顺序").toInt(), 2);
        EXPECT_EQ(residentValue(db, "初始费").toInt(), 1);
        // An admission stores the date one month after lastPayTime, so 2024-05-01 becomes
        // 2024-06-01. The monthly settlement above stores its date as given.
        EXPECT_EQ(residentValue(db, "最后缴费时间").toString(), "2024-06-01");
        EXPECT_EQ(db.scalar("select [类型] || '/' || [结算日期] from [老人现金记账]").toString(), "入住缴费/2024-03-31");
        // The resident's bed is in use now, by the same occupant; no other bed changes.
        EXPECT_EQ(db.scalar("select [1床] || [2床] || [3床] || '/' || [合同2] from [房间信息] where [房间]='101'").toString(),
                  "使用使用空闲/010001");
        EXPECT_EQ(db.scalar("select [2床] from [房间信息] where [房间]='102'").toString(), "试住");
    }
}

TEST_F(PaymentSave, DischargeFollowsTheDischargeRecord)
{
    // What a discharge record of this kind must lead to. The kind becomes the resident's new
    // state, and a missing record counts as 退住. Just 休假 clears building, room and bed.
    struct Case {
        const char* kind; // empty: no discharge record
        const char* state;
        int order;
        bool placeCleared;
    };
    const Case cases[] = {
        {"休假", "休假", 7, true},  {"退住", "退住", 5, false}, {"转院", "转院", 6, false},
        {"死亡", "死亡", 8, false}, {"", "退住", 5, false},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        insertResident(db, {{"状态", "结算"}, {"顺序", 4}, {"出院日期", "2024-03-10"}});
        // An empty kind inserts no record at all, which is different from a record whose kind is
        // empty.
        if (*c.kind)
            insertRow(db, "办理退住", {{"合同号", "010001"}, {"退住类型", QString::fromUtf8(c.kind)}});
        // Another resident's record must survive, which is why one row is expected to remain after
        // the save.
        insertRow(db, "办理退住", {{"合同号", "010002"}, {"退住类型", "退住"}});
        insertRow(db, "老人特殊服务", {{"合同号", "010001"}, {"状态", "新增"}});
        writeLines(db, {{"入住费", "交款", 333, "2024年3月1日到10日入住费", 0, "入住费"}});
        Payment p = payment(8, 333);
        p.settleDate = "2024-02-29";
        p.lastPayTime = "2024-03-01";
        const fees::SavedPayment saved = fees::SavePayment(db.connection, p);

        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(saved.state, QString::fromUtf8(c.state)) << c.kind;
        EXPECT_EQ(saved.placeCleared, c.placeCleared) << c.kind;
        EXPECT_EQ(residentValue(db, "状态").toString(), QString::fromUtf8(c.state)) << c.kind;
        EXPECT_EQ(residentValue(db, "顺序").toInt(), c.order) << c.kind;
        EXPECT_EQ(residentValue(db, "楼宇").toString(), c.placeCleared ? "" : "一号楼") << c.kind;
        EXPECT_EQ(residentValue(db, "房间").toString(), c.placeCleared ? "" : "101") << c.kind;
        EXPECT_EQ(residentValue(db, "床位").toString(), c.placeCleared ? "" : "2") << c.kind;
        EXPECT_EQ(residentValue(db, "最后缴费时间").toString(), "2024-03-01");
        EXPECT_EQ(db.scalar("select count(*) from [办理退住] where [合同号]='010001'").toInt(), 0);
        EXPECT_EQ(db.count("[办理退住]"), 1);
        // A discharge keeps the settlement date it was given, 2024-02-29, unlike the monthly
        // settlement.
        EXPECT_EQ(db.scalar("select [类型] || '/' || [项目] || '/' || [结算日期] from [老人现金记账]").toString(),
                  "出院结算/出院结款/2024-02-29");
        EXPECT_EQ(db.scalar("select [状态] from [老人特殊服务]").toString(), "已结算");
    }
}

TEST_F(PaymentSave, AFailureAtTheEndLeavesNothing)
{
    insertResident(t, {{"老人余额", 500.0}});
    insertRow(t, "老人特殊服务", {{"合同号", "010001"}, {"状态", "新增"}});
    insertRow(t, "老人缴费明细", {{"合同号", "010001"}, {"状态", "挂账"}, {"金额", 50.0}});
    const qint64 carried = t.scalar("select [编号] from [老人缴费明细]").toLongLong();
    writeLines(t, {{"入住费", "交款", 480, "2024年3月份入住费"}, {"入住费", "交款", 50, "旧账", carried}});
    // Makes the update of the last payment time fail, so the save breaks off with an error from
    // the database. In SQLite such a trigger fires whenever the statement sets that column, even
    // to the same value. Being temporary, it exists for this connection alone.
    t.exec("create temp trigger fail_last before update of [最后缴费时间] on [老人信息] "
           "begin select raise(abort,'x'); end");
    Payment p = payment(7, 530);
    p.way = PaymentWay::ResidentBank;
    p.bankBalance = Money::fromYuan(500);
    // 530 - 30 = 500 uses up the balance exactly, so neither the discount nor the bank would be a
    // reason to refuse.
    p.discount = Money::fromYuan(30);

    EXPECT_THROW(fees::SavePayment(t.connection, p), db::DbError);

    EXPECT_EQ(t.count("[缴费单号]"), 0);
    EXPECT_EQ(t.count("[老人现金记账]"), 0);
    EXPECT_EQ(t.count("[老人银行明细]"), 0);
    // The carried row is still there under its old number, so its removal was undone as well and
    // not just the new rows.
    EXPECT_EQ(t.scalar("select count(*) from [老人缴费明细] where [编号]=:bh", {{"bh", carried}}).toInt(), 1);
    EXPECT_EQ(t.count("[老人缴费明细]"), 1);
    EXPECT_EQ(residentValue(t, "老人余额").toDouble(), 500);
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-03-01");
    EXPECT_EQ(t.scalar("select [状态] from [老人特殊服务]").toString(), "新增");
    // The next save of the day gets the first number again.
    t.exec("drop trigger fail_last");
    // The failed save must not use up a number: had its count survived, this receipt would end in
    // 0002.
    EXPECT_EQ(fees::SavePayment(t.connection, p).receiptNumber, "2403200001");
}

} // namespace
