/*
 * Exercises the cash book and the residents' bank with the clock held at 2024-05-17 09:30. Both
 * kinds of booking draw a receipt number from [缴费单号] and add a row to [老人现金记账]; a bank movement
 * also adds a row to [老人银行明细] and updates the resident's [老人余额]. The checks return a refusal or
 * nothing and are separate from the saves, so a caller has to run them first. The failure tests
 * show that a save leaves either all of its rows or none.
 */
#include "fees/cashbook.h"
#include "fees/residentbank.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "tests/fees/fee_fixtures.h"

#include <gtest/gtest.h>

namespace {

using feefixtures::tableRows;
using fees::BankDirection;
using fees::BankMovement;
using fees::BankWay;

class CashBookRules : public ::testing::Test {
protected:
    void SetUp() override { sys::setFixedNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30))); }
    // The fixed time is held outside the fixture, so a null time is passed to keep later tests
    // from inheriting it.
    void TearDown() override { sys::setFixedNow(QDateTime()); }

    // Dated a day before the fixed clock, so that a date or receipt number wrongly taken from the
    // clock shows up.
    fees::CashEntry entry(const QString& item, double amount) const
    {
        return {"010001", "张三", "2024-05-16", item, Money::fromDouble(amount), "三月", "王会计"};
    }

    TestDatabase t;
};

TEST_F(CashBookRules, AnExpenseIsStoredNegativeAndIncomePositiveWhateverTheSignTyped)
{
    struct Case {
        const char* item;
        double typed;
        double stored;
    };
    // Only an item that begins with 支出 is an expense: 其它支出 merely contains the word and is stored
    // positive. The sign typed is dropped, so -50 for an expense stays -50 and is not flipped to
    // 50.
    const Case cases[] = {
        {"支出-水电费", 50, -50}, {"支出-水电费", -50, -50}, {"收入-捐款", -50, 50},
        {"收入-捐款", 50, 50},    {"其它支出", -7.5, 7.5},   {"支出", 0.01, -0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + std::string(" ") + std::to_string(c.typed));
        EXPECT_EQ(fees::SignedEntryAmount(QString::fromUtf8(c.item), Money::fromDouble(c.typed)), Money::fromDouble(c.stored));
    }
}

TEST_F(CashBookRules, ANewEntryBooksItsSignedAmountAsCashUnderANumberOfItsDate)
{
    // A receipt number is the date as yyMMdd plus a four-digit sequence. With 0004 taken for
    // 2024-05-16, the next is 2405160005.
    t.exec("insert into [缴费单号] values ('2024-05-16','2405160004')");
    EXPECT_EQ(fees::AddCashEntry(t.connection, entry("支出-水电费", -50)), "2405160005");
    EXPECT_EQ(tableRows(t, "[老人现金记账]"),
              QStringList{"1|010001|2405160005|现金记账|2024-05-16||张三|王会计|支出-水电费|-50.00|0.00|-50.00|-50.00|"
                          "0.00|0.00|0.00|三月"});
    EXPECT_EQ(t.scalar("select [日期] from [缴费单号] where [缴费单号]='2405160005'").toString(), "2024-05-16");
}

TEST_F(CashBookRules, AModifiedEntryKeepsItsDateReceiptTypeAndOperatorAndIsSignedOnce)
{
    fees::AddCashEntry(t.connection, entry("支出-水电费", 50));
    fees::CashEntry changed = entry("支出-电话费", 80);
    changed.contractNo = "010002";
    changed.residentName = "李四";
    // The new date and operator are offered but not stored: the row keeps 2024-05-16 and 王会计.
    changed.date = "2024-05-17";
    changed.operatorName = "别人";
    changed.remark = "改";
    fees::UpdateCashEntry(t.connection, 1, changed);
    // Saving the same change twice must still give -80.00, because the sign is set from the item
    // and not toggled.
    fees::UpdateCashEntry(t.connection, 1, changed);
    EXPECT_EQ(tableRows(t, "[老人现金记账]"),
              QStringList{"1|010002|2405160001|现金记账|2024-05-16||李四|王会计|支出-电话费|-80.00|0.00|-80.00|-80.00|"
                          "0.00|0.00|0.00|改"});
}

TEST_F(CashBookRules, TheItemComesFirstThenANewEntryNeedsARealDate)
{
    // The item and the date are both missing here, and only the item is reported. A space alone
    // does not count as an item.
    fees::CashEntry e = entry(" ", 10);
    e.date.clear();
    ASSERT_TRUE(fees::CheckCashEntry(e, true));
    EXPECT_EQ(fees::CheckCashEntry(e, true)->text, "请选择记账项目！");
    e.item = "收入-捐款";
    ASSERT_TRUE(fees::CheckCashEntry(e, true));
    EXPECT_EQ(fees::CheckCashEntry(e, true)->input, fees::CashEntryRefusal::Input::Date);
    EXPECT_FALSE(fees::CheckCashEntry(e, false)) << "a modify keeps its stored date";
    // Well formed but not in the calendar, so it is refused just as an empty date is.
    e.date = "2024-02-30";
    EXPECT_TRUE(fees::CheckCashEntry(e, true));
}

TEST_F(CashBookRules, AFailedEntryLeavesNoReceiptNumberTaken)
{
    // The abort hits the cash book insert. An empty [缴费单号] afterwards shows that number and entry
    // stand or fall together, so a failed entry leaves no gap in the sequence.
    t.exec("create temp trigger fail_book before insert on [老人现金记账] begin select raise(abort, '磁盘已满'); end");
    EXPECT_THROW(fees::AddCashEntry(t.connection, entry("收入-捐款", 10)), db::DbError);
    EXPECT_EQ(t.count("[缴费单号]"), 0);
    EXPECT_EQ(t.count("[老人现金记账]"), 0);
}

class BankRules : public CashBookRules {
protected:
    // balanceBefore is what the caller claims the balance to be. It is independent of the value
    // addResident() stores, so a test that looks at balances has to keep the two in step. The way
    // of payment keeps its default unless a test sets it.
    BankMovement movement(BankDirection direction, double amount, double balance) const
    {
        BankMovement m;
        m.contractNo = "010001";
        m.residentName = "张三";
        m.location = "一号楼 101-1床";
        m.person = "李四";
        m.relationship = "儿子";
        m.date = "2024-05-17";
        m.amount = Money::fromDouble(amount);
        m.direction = direction;
        m.operatorName = "王会计";
        m.balanceBefore = Money::fromDouble(balance);
        return m;
    }
    void addResident(double balance)
    {
        t.exec("insert into [老人信息] ([合同号],[姓名],[老人余额]) values ('010001','张三',:ye)", {{"ye", balance}});
    }
    double balance() { return t.scalar("select [老人余额] from [老人信息] where [合同号]='010001'").toDouble(); }
};

TEST_F(BankRules, TheChecksRefuseInTheirOrderWithTheBalanceInItsShortestForm)
{
    struct Case {
        const char* name;
        double amount;
        BankDirection direction;
        double balance;
        const char* date;
        const char* refusal; // empty: accepted
        bool error;
    };
    // Several cases break more than one rule, which fixes the order: resident, zero, negative,
    // balance, date. The first lacks name, amount and date and is refused for the name; 500.01
    // against 500 fails on the balance before its missing date is noticed. A withdrawal may equal
    // the balance, and a deposit is not measured against it.
    const Case cases[] = {
        {"", 0, BankDirection::Deposit, 0, "", "请首先选择老人！", false},
        {"张三", 0, BankDirection::Withdrawal, 500, "", "存取金额不能是0！", true},
        {"张三", -5, BankDirection::Deposit, 500, "2024-05-17", "存取金额不能小于0！", true},
        {"张三", 500.01, BankDirection::Withdrawal, 500, "", "老人银行余额为：500，余额不足不能支取！", false},
        {"张三", 100, BankDirection::Withdrawal, 50.5, "", "老人银行余额为：50.5，余额不足不能支取！", false},
        {"张三", 100, BankDirection::Withdrawal, 12.34, "", "老人银行余额为：12.34，余额不足不能支取！", false},
        {"张三", 500, BankDirection::Withdrawal, 500, "", "请输入正确的存取日期！", false},
        {"张三", 500, BankDirection::Withdrawal, 500, "2024-05-17", "", false},
        {"张三", 9999, BankDirection::Deposit, 0, "2024-05-17", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        BankMovement m = movement(c.direction, c.amount, c.balance);
        m.residentName = QString::fromUtf8(c.name);
        m.date = QString::fromUtf8(c.date);
        const auto refusal = fees::CheckBankMovement(m);
        if (*c.refusal == 0) {
            EXPECT_FALSE(refusal);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(refusal->error, c.error);
    }
}

// The same 100 carries two signs: -100.00 in the card column of the cash book, but 100.00 in the
// bank row, where 取款 tells the direction. The new balance, 500 - 100 = 400, has to agree in the
// result, the bank row and the resident's record.
TEST_F(BankRules, AWithdrawalBooksANegativeCashAmountAPositiveBankAmountAndTheBalance)
{
    addResident(500);
    BankMovement m = movement(BankDirection::Withdrawal, 100, 500);
    m.way = BankWay::Card;
    const fees::SavedMovement saved = fees::SaveBankMovement(t.connection, m);
    EXPECT_EQ(saved.receipt, "2405170001");
    EXPECT_EQ(saved.balance, Money::fromYuan(400));
    EXPECT_EQ(tableRows(t, "[老人现金记账]"),
              QStringList{"1|010001|2405170001|老人银行|2024-05-17||张三|王会计|老人银行|-100.00|0.00|-100.00|0.00|"
                          "-100.00|0.00|0.00|"});
    EXPECT_EQ(tableRows(t, "[老人银行明细]"),
              QStringList{"1|010001|张三|取款|100.00|400.00|刷卡|李四|儿子|2024-05-17|王会计|2024-05-17 09:30:00"});
    EXPECT_EQ(balance(), 400);
}

TEST_F(BankRules, WithdrawingExactlyTheBalanceLeavesNothing)
{
    addResident(500);
    EXPECT_FALSE(fees::CheckBankMovement(movement(BankDirection::Withdrawal, 500, 500)));
    fees::SaveBankMovement(t.connection, movement(BankDirection::Withdrawal, 500, 500));
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(t.scalar("select [剩余金额] from [老人银行明细]").toDouble(), 0);
}

TEST_F(BankRules, EachWayBooksItsOwnColumnAndAMovementTakesTheSequenceOfItsDate)
{
    addResident(0);
    // Numbering goes on from 0003 of 2024-05-16, the day of the movements, although the clock
    // stands at the 17th. The operation time still comes from the clock.
    t.exec("insert into [缴费单号] values ('2024-05-16','2405160003')");
    const std::pair<BankWay, const char*> ways[] = {{BankWay::Cash, "现金|200.00|0.00|0.00"},
                                                    {BankWay::Card, "刷卡|0.00|200.00|0.00"},
                                                    {BankWay::Transfer, "转账|0.00|0.00|200.00"}};
    for (const auto& [way, expected] : ways) {
        BankMovement m = movement(BankDirection::Deposit, 200, 0);
        m.way = way;
        m.date = "2024-05-16";
        fees::SaveBankMovement(t.connection, m);
        // This is the id of the bank row only as long as SaveBankMovement() inserts that row last;
        // an insert after it would make the query below pick the wrong row.
        const qint64 id = t.connection.lastInsertRowId();
        EXPECT_EQ(t.scalar("select [结算方式]||'|'||printf('%.2f',c.[现金付款])||'|'||printf('%.2f',c.[刷卡付款])||'|'||"
                           "printf('%.2f',c.[转账付款]) from [老人银行明细] b, [老人现金记账] c where b.[编号]=:id "
                           "and c.[编号]=(select max([编号]) from [老人现金记账])",
                           {{"id", id}})
                      .toString(),
                  QString::fromUtf8(expected));
    }
    EXPECT_EQ(t.scalar("select group_concat([单号]) from [老人现金记账]").toString(), "2405160004,2405160005,2405160006");
    EXPECT_EQ(
        t.scalar("select count(*) from [老人银行明细] where [存取日期]='2024-05-16' and [操作时间] like '2024-05-17%'").toInt(),
        3);
}

TEST_F(BankRules, ABalanceBeyondTheRangeOfAmountsIsRefusedAndNeverStored)
{
    addResident(0);
    // Each movement as the dialog makes it: the balance read from the database, checked, saved.
    const auto book = [&](BankDirection direction, qint64 cents) {
        BankMovement m = movement(direction, 0, 0);
        m.amount = Money::fromCents(cents);
        m.balanceBefore = Money::fromVariant(t.scalar("select [老人余额] from [老人信息] where [合同号]='010001'"));
        const auto refusal = fees::CheckBankMovement(m);
        if (!refusal)
            fees::SaveBankMovement(t.connection, m);
        return refusal ? refusal->text : QString();
    };
    // Deposits less all other rows. It has to equal the stored balance, which proves that the
    // refused deposit left no row behind.
    const auto rowsTotal = [&] {
        return t.scalar("select sum(case [清单类型] when '存款' then [发生金额] else -[发生金额] end) from [老人银行明细]")
            .toDouble();
    };
    EXPECT_EQ(book(BankDirection::Deposit, 50000), "");
    // 99999999999999 cents are 999999999999.99 yuan; with the 500 already there the balance would
    // pass the limit by 499.99.
    EXPECT_EQ(book(BankDirection::Deposit, 99999999999999),
              "存取后的余额1000000000499.99超出金额范围，余额的绝对值不能超过1000000000000.00元，不能存取！");
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(book(BankDirection::Deposit, 100), "");
    EXPECT_EQ(balance(), 501);
    EXPECT_EQ(rowsTotal(), 501);
    EXPECT_EQ(t.count("[老人银行明细]"), 2);
    EXPECT_EQ(t.count("[老人现金记账]"), 2);
    EXPECT_EQ(t.count("[缴费单号]"), 2);

    // Up to the limit itself is an amount; a stored balance past it is reported as it is.
    EXPECT_EQ(book(BankDirection::Deposit, 100000000000000 - 50100), "");
    EXPECT_EQ(balance(), 1e12);
    t.exec("update [老人信息] set [老人余额]=1000000000499.99");
    EXPECT_EQ(book(BankDirection::Withdrawal, 100),
              "老人银行余额为：1000000000499.99，超出金额范围，余额的绝对值不能超过1000000000000.00元，不能存取！");
    EXPECT_EQ(balance(), 1000000000499.99);
    EXPECT_EQ(t.count("[老人银行明细]"), 3);
}

TEST_F(BankRules, DaysACenturyApartShareNoReceiptNumber)
{
    addResident(0);
    QStringList issued;
    // All three dates shorten to 240310, so their numbers must come from one sequence. Counted per
    // full date, each day would begin at 2403100001 again. Bank movements and cash entries draw on
    // the same sequence.
    for (const char* date : {"2024-03-10", "1924-03-10", "2124-03-10"}) {
        BankMovement m = movement(BankDirection::Deposit, 10, 0);
        m.date = QString::fromUtf8(date);
        issued << fees::SaveBankMovement(t.connection, m).receipt;
        fees::CashEntry e{"", "", m.date, "收入-捐款", Money::fromYuan(5), "", "王会计"};
        issued << fees::AddCashEntry(t.connection, e);
    }
    EXPECT_EQ(issued, (QStringList{"2403100001", "2403100002", "2403100003", "2403100004", "2403100005", "2403100006"}));
    EXPECT_EQ(t.scalar("select count(distinct [单号]) from [老人现金记账]").toInt(), 6);
    EXPECT_EQ(t.scalar("select count(distinct [缴费单号]) from [缴费单号]").toInt(), 6);
}

TEST_F(BankRules, AFailureBetweenTheBankRowAndTheBalanceLeavesNeither)
{
    addResident(500);
    // Stops the save at the balance update, so the receipt number, the cash row and the bank row
    // all have to be undone with it.
    t.exec("create temp trigger fail_balance before update of [老人余额] on [老人信息] "
           "begin select raise(abort, '磁盘已满'); end");
    try {
        fees::SaveBankMovement(t.connection, movement(BankDirection::Deposit, 100, 500));
        ADD_FAILURE() << "the save went through";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("磁盘已满"));
    }
    EXPECT_EQ(t.count("[老人银行明细]"), 0);
    EXPECT_EQ(t.count("[老人现金记账]"), 0);
    EXPECT_EQ(t.count("[缴费单号]"), 0);
    EXPECT_EQ(balance(), 500);
}

TEST_F(BankRules, TheVoucherLinesNameThePersonWithTheRelationshipOnlyWhenGiven)
{
    const fees::VoucherHome home{"澄岳养老院", "和平路1号", "8888"};
    // The voucher takes its time from the saved movement, not from the clock at 09:30, and drops
    // the seconds: 09:05:07 prints as 09:05.
    fees::SavedMovement saved{"2405170001", Money::fromYuan(400), QDateTime(QDate(2024, 5, 17), QTime(9, 5, 7))};
    BankMovement m = movement(BankDirection::Withdrawal, 100, 500);
    m.way = BankWay::Transfer;
    EXPECT_EQ(fees::VoucherLines(home, m, saved),
              (QStringList{"澄岳养老院", "取款单据", "老人姓名:张三", "合 同 号:010001", "房间位置:一号楼 101-1床",
                           "取 款 人:李四(儿子)", "取款金额:￥100.00(转账)", "现在余额:￥400.00", "取款时间:24-05-17 09:05",
                           "收 款 人:王会计", "地址:和平路1号", "电话:8888"}));
    // Without a relationship the brackets go as well. The direction turns 取款 into 存款 in the title
    // and labels, while the lines keep their positions.
    m.relationship.clear();
    m.direction = BankDirection::Deposit;
    m.way = BankWay::Cash;
    saved.balance = Money::fromYuan(600);
    const QStringList deposit = fees::VoucherLines(home, m, saved);
    EXPECT_EQ(deposit[1], "存款单据");
    EXPECT_EQ(deposit[5], "存 款 人:李四");
    EXPECT_EQ(deposit[6], "存款金额:￥100.00(现金)");
    EXPECT_EQ(deposit[7], "现在余额:￥600.00");
    EXPECT_EQ(deposit[8], "存款时间:24-05-17 09:05");
}

TEST_F(BankRules, TotalsPerTypeOverTheRecordingDaysOrOneResident)
{
    // The rows sit on the edges of the range: the first second of 2024-05-01 and the last of
    // 2024-05-17 count, while the rows just outside do not. Deposits in range are 100 + 50.5 =
    // 150.50, and the 消费 row of 30 April leaves that total at 0.00.
    const char* rows[][4] = {
        {"010001", "存款", "100", "2024-05-01 00:00:00"}, {"010002", "存款", "50.5", "2024-05-17 23:59:59"},
        {"010001", "取款", "30", "2024-05-10 12:00:00"},  {"010002", "消费", "20", "2024-04-30 23:59:59"},
        {"010001", "存款", "7", "2024-05-18 00:00:00"},
    };
    for (const auto& r : rows)
        t.exec("insert into [老人银行明细] ([合同号],[清单类型],[发生金额],[操作时间]) values (:h,:t,:a,:s)",
               {{"h", r[0]}, {"t", r[1]}, {"a", QString::fromUtf8(r[2]).toDouble()}, {"s", r[3]}});
    const auto inMay = [&](const char* kind) {
        return fees::BankTotalInRange(t.connection, "2024-05-01", "2024-05-17", QString::fromUtf8(kind));
    };
    EXPECT_EQ(fees::BankTotalsText(inMay("存款"), inMay("取款"), inMay("消费")),
              "存款合计：150.50    取款合计：30.00    消费合计：0.00");
    // No date range applies here, so the deposit of 18 May counts too: 100 + 7 = 107. A resident
    // without rows totals zero.
    EXPECT_EQ(fees::BankTotalOfResident(t.connection, "010001", "存款"), Money::fromYuan(107));
    EXPECT_EQ(fees::BankTotalOfResident(t.connection, "010003", "存款"), Money());
}

} // namespace
