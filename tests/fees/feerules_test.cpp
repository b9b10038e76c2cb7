/*
 * Checks the fee rules at two levels: ComputeFeesDue on a FeeInputs filled in memory, and its
 * overload that reads a resident's records from a test database. The in-memory half is one table:
 * a case starts from baseInputs, changes it in setup and gives the fee lines it expects, in their
 * order. Both halves turn the result into strings with lineTexts, so a failed comparison shows
 * amounts and texts together. Separate tests pin the rounding of day rates, months and years. In
 * the database half today comes from a FixedToday object, as no date is passed in.
 */
#include "fees/datespan.h"
#include "fees/feeinputs.h"
#include "fees/feerules.h"
#include "platform/system/clock.h"
#include "tests/fees/fee_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fees;

namespace {

// A text that does not parse gives an invalid date, not an error. In the paidUpAfter column of the
// table that would silently switch the check off.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// A resident with a monthly fee of 1000.00 (day rate 33.33) and a bed fee of
// 300.00, today 2010-03-20, paid up to after today, with nothing else on record.
FeeInputs baseInputs()
{
    FeeInputs in;
    in.today = day("2010-03-20");
    in.resident.monthlyFee = Money::fromYuan(1000);
    // Set by hand, not worked out from the monthly fee, so a case that changes monthlyFee must
    // change this too. Stay amounts counted in days are this rate times the days, cut to whole
    // yuan.
    in.resident.dayRate = Money::fromCents(3333);
    in.resident.bedFee = Money::fromYuan(300);
    in.resident.admission = day("2010-01-01");
    // Later than today, so the month rule adds nothing until a case moves one of the two dates. A
    // case on another rule can then list its own lines alone.
    in.resident.paidUp = day("2010-04-01");
    in.resident.discharge = day("2010-03-31");
    in.refundThreshold = 10;
    return in;
}

// The paid flag works differently by state: the residence set does not charge a paid period again
// but can still refund it for a leave, while the trial set charges it all the same.
StagePeriod stage(const char* name, const char* start, const char* end, qint64 yuan, bool paid = false)
{
    return {QString::fromUtf8(name), day(start), day(end), Money::fromYuan(yuan), paid};
}

// Lines as "类型|金额|说明|费用名称|原编号".
QStringList lineTexts(const FeesDue& due)
{
    QStringList texts;
    // The four texts go in with one arg call, so a percent sign and digit inside one of them is
    // not filled by the next. The number needs a second call because the first form takes strings
    // only.
    for (const FeeLine& l : due.lines)
        texts << QStringLiteral("%1|%2|%3|%4|%5").arg(l.kind, l.amount.text(), l.description, l.feeName).arg(l.originalNumber);
    return texts;
}

// One row of the table. The initialisers are positional, so the order of the fields matters. An
// empty last value is a null date, which leaves the new paid-up date unchecked.
struct Case {
    const char* name;
    QString state;
    std::function<void(FeeInputs&)> setup;
    QStringList lines;
    QDate paidUpAfter; // checked when valid
};

// The state picks the set of rules and the order of their lines. A resident on leave (请假) gets the
// same set as one in the home.
const QString kTrial = QStringLiteral("试住");
const QString kResidence = QStringLiteral("入住");
const QString kDischarge = QStringLiteral("结算");

std::vector<Case> cases()
{
    return {
        {"rule 3: rest of the admission month",
         kTrial,
         [](FeeInputs& in) {
             in.resident.initialFeesPaid = true;
             // From the 15th to the 31st, both included, are 17 days: 17 x 33.33 = 566.61, cut to
             // 566.00 where rounding would give 567.00.
             in.resident.admission = day("2010-03-15");
         },
         {"入住费|566.00|2010年3月份剩余17天入住费|入住费|0"},
         {}},
        {"trial set: valid initial fees while unpaid, items on account, rest of month, every stage period",
         kTrial,
         [](FeeInputs& in) {
             in.resident.admission = day("2010-03-15");
             // The flags say whether the fee is valid and whether it is paid back at discharge.
             // 体检费 is not valid and brings no line; the second flag makes no difference to the
             // charge.
             in.initialFees = {{"押金", Money::fromYuan(2000), true, true},
                               {"床上用品", Money::fromYuan(300), true, false},
                               {"体检费", Money::fromYuan(150), false, false}};
             // The 7 is the number of the existing ledger line and comes back as the last field of
             // the expected text. Newly computed lines carry 0 there.
             in.onAccount = {{7, "特殊服务费", Money::fromYuan(120), "理发", "特殊服务费"}};
             // 900.00 over 90 days is 10.00 a day, and 17 days remain from the admission on, hence
             // 170.00.
             in.stages = {stage("取暖费", "2010-01-01", "2010-03-31", 900, true)};
         },
         {"初始费用|2000.00|押金|押金|0", "初始费用|300.00|床上用品|床上用品|0", "特殊服务费|120.00|理发|特殊服务费|7",
          "入住费|566.00|2010年3月份剩余17天入住费|入住费|0", "阶段性费用|170.00|取暖费(2010.03.15 - 2010.03.31)|取暖费|0"},
         {}},
        {"rule 6: a 10-day leave at the threshold",
         kResidence,
         [](FeeInputs& in) {
             // The threshold itself counts. Ten days at 33.33 are 333.30; less the bed fee, 10.00
             // a day, that leaves 233.30, cut to 233.00.
             in.leaves = {{day("2010-03-01"), day("2010-03-10"), 10}};
         },
         {"请假退款|-233.00|请假退入住费(2010.03.01 - 2010.03.10)|请假退入住费|0"},
         {}},
        {"rule 6: a leave one day under the threshold is not refunded, rule 7 still refunds",
         kResidence,
         [](FeeInputs& in) {
             in.leaves = {{day("2010-03-01"), day("2010-03-09"), 9}};
             // The stage refund does not look at the threshold: 310.00 over 31 days is 10.00 a
             // day, times 9 days.
             in.stages = {stage("空调费", "2010-03-01", "2010-03-31", 310, true)};
         },
         {"请假退款|-90.00|请假退空调费(2010.03.01 - 2010.03.09)|请假退款|0"},
         {}},
        {"rule 7: every overlapping period, paid or not, for the whole leave",
         kResidence,
         [](FeeInputs& in) {
             // High enough to keep the refund of rule 6 out of this case.
             in.refundThreshold = 30;
             // Amount and text follow different dates. Both refunds take all 10 leave days at
             // 10.00 a day (280 / 28 and 310 / 31), while the text shows the part of the leave
             // inside the period, such as 02-25 to 02-28.
             in.leaves = {{day("2010-02-25"), day("2010-03-06"), 10}};
             in.stages = {stage("二月护理费", "2010-02-01", "2010-02-28", 280, true),
                          stage("三月护理费", "2010-03-01", "2010-03-31", 310),
                          stage("四月护理费", "2010-04-01", "2010-04-30", 300)};
         },
         {"阶段性费用|310.00|三月护理费(2010.03.01 - 2010.03.31)|三月护理费|0",
          "请假退款|-100.00|请假退二月护理费(2010.02.25 - 2010.02.28)|请假退款|0",
          "请假退款|-100.00|请假退三月护理费(2010.03.01 - 2010.03.06)|请假退款|0"},
         {}},
        {"rule 8: P equal to today gives the current month",
         kResidence,
         [](FeeInputs& in) { in.resident.paidUp = in.today; },
         {"入住费|1000.00|2010年3月份入住费|2010年3月份入住费|0"},
         day("2010-04-01")},
        {"rule 8: 29 days make no month",
         kResidence,
         [](FeeInputs& in) {
             // The month that holds P is due as soon as P is not after today; further lines need
             // whole months of 30.4375 days. These 29 days hold none, so January is the one line
             // and P moves to 02-01.
             in.resident.paidUp = day("2010-01-31");
             in.today = day("2010-03-01");
         },
         {"入住费|1000.00|2010年1月份入住费|2010年1月份入住费|0"},
         day("2010-02-01")},
        {"rule 8: 30 days make no month either",
         kResidence,
         [](FeeInputs& in) {
             in.resident.paidUp = day("2010-04-01");
             in.today = day("2010-05-01");
         },
         {"入住费|1000.00|2010年4月份入住费|2010年4月份入住费|0"},
         day("2010-05-01")},
        {"rule 8: months run over the year end",
         kResidence,
         [](FeeInputs& in) {
             // 75 days hold two whole months, which with the month of P itself make three lines. P
             // moves to the first of the month after the last line.
             in.resident.paidUp = day("2010-11-01");
             in.today = day("2011-01-15");
         },
         {"入住费|1000.00|2010年11月份入住费|2010年11月份入住费|0", "入住费|1000.00|2010年12月份入住费|2010年12月份入住费|0",
          "入住费|1000.00|2011年1月份入住费|2011年1月份入住费|0"},
         day("2011-02-01")},
        {"rule 8: P after today gives no line", kResidence, [](FeeInputs&) {}, {}, day("2010-04-01")},
        {"rule 5: one service",
         kResidence,
         [](FeeInputs& in) {
             in.services = {{"理发", Money::fromYuan(30), "剪短"}};
         },
         {"特殊服务费|30.00|理发 剪短|特殊服务费|0"},
         {}},
        {"rule 5: two services",
         kResidence,
         [](FeeInputs& in) {
             // A single service is described by its name and remark. Two are added up, 30.00 +
             // 20.50, under one text that gives today's date instead of the names.
             in.services = {{"理发", Money::fromYuan(30), "剪短"}, {"洗澡", Money::fromCents(2050), ""}};
         },
         {"特殊服务费|50.50|截止2010年3月20日特殊服务费|特殊服务费|0"},
         {}},
        {"rule 4: prorated from the admission date",
         kResidence,
         [](FeeInputs& in) {
             in.resident.admission = day("2010-03-15");
             // The period has 92 days, of which 78 remain from the admission: 1000.00 x 78 / 92 =
             // 847.83, cut to 847.00.
             in.stages = {stage("一季度", "2010-03-01", "2010-05-31", 1000)};
         },
         {"阶段性费用|847.00|一季度(2010.03.15 - 2010.05.31)|一季度|0"},
         {}},
        {"rule 4: periods of the current month in full; later months and paid periods none",
         kResidence,
         [](FeeInputs& in) {
             // The month in which a period starts decides. 月底活动费 has not begun today and ends in
             // April, yet it is charged in full.
             in.stages = {stage("今日活动费", "2010-03-20", "2010-03-31", 100),
                          stage("月底活动费", "2010-03-25", "2010-04-05", 200),
                          stage("四月活动费", "2010-04-01", "2010-04-30", 300),
                          stage("已付活动费", "2010-03-01", "2010-03-31", 400, true)};
         },
         {"阶段性费用|100.00|今日活动费(2010.03.20 - 2010.03.31)|今日活动费|0",
          "阶段性费用|200.00|月底活动费(2010.03.25 - 2010.04.05)|月底活动费|0"},
         {}},
        {"residence set order: on account, stage fees, services, leave refunds, stage refunds, months",
         QStringLiteral("请假"),
         [](FeeInputs& in) {
             // Moved back so that a month line joins the list. It comes last, after the refunds
             // for the same month.
             in.resident.paidUp = day("2010-03-01");
             in.onAccount = {{3, "入住费", Money::fromYuan(500), "2010年2月份入住费", "2010年2月份入住费"}};
             in.stages = {stage("三月护理费", "2010-03-01", "2010-03-31", 310)};
             in.services = {{"理发", Money::fromYuan(30), "剪短"}};
             in.leaves = {{day("2010-03-01"), day("2010-03-10"), 10}};
         },
         {"入住费|500.00|2010年2月份入住费|2010年2月份入住费|3",
          "阶段性费用|310.00|三月护理费(2010.03.01 - 2010.03.31)|三月护理费|0", "特殊服务费|30.00|理发 剪短|特殊服务费|0",
          "请假退款|-233.00|请假退入住费(2010.03.01 - 2010.03.10)|请假退入住费|0",
          "请假退款|-100.00|请假退三月护理费(2010.03.01 - 2010.03.10)|请假退款|0",
          "入住费|1000.00|2010年3月份入住费|2010年3月份入住费|0"},
         day("2010-04-01")},
        {"rule 11: rest of month, whole months, days up to the discharge",
         kDischarge,
         [](FeeInputs& in) {
             // P leaves 17 days of March, then April and May are whole months, and June counts 10
             // days including D: 333.30, cut to 333.00. The text names the day after D as the
             // limit.
             in.resident.paidUp = day("2010-03-15");
             in.resident.discharge = day("2010-06-10");
         },
         {"入住费|566.00|2010年3月份剩余17天入住费|入住费|0", "入住费|1000.00|2010年4月份入住费|2010年4月份入住费|0",
          "入住费|1000.00|2010年5月份入住费|2010年5月份入住费|0", "入住费|333.00|2010年6月11日前入住费|2010年6月11日前入住费|0"},
         day("2010-07-01")},
        {"rule 11: February is no whole month",
         kDischarge,
         [](FeeInputs& in) {
             // February's 28 days make no month, so the whole stretch is charged by the day: 02-01
             // to 03-05 is 33 days, and 33 x 33.33 = 1099.89 is cut to 1099.00.
             in.resident.paidUp = day("2010-02-01");
             in.resident.discharge = day("2010-03-05");
         },
         {"入住费|1099.00|2010年3月6日前入住费|2010年3月6日前入住费|0"},
         day("2010-03-01")},
        {"rule 11: the last line also when D ends its month",
         kDischarge,
         [](FeeInputs& in) {
             // June is complete but still charged as 30 single days, 999.90 cut to 999.00, not as
             // a month of 1000.00.
             in.resident.paidUp = day("2010-05-01");
             in.resident.discharge = day("2010-06-30");
         },
         {"入住费|1000.00|2010年5月份入住费|2010年5月份入住费|0", "入住费|999.00|2010年7月1日前入住费|2010年7月1日前入住费|0"},
         day("2010-07-01")},
        {"rule 11: D two days before P refunds one day",
         kDischarge,
         [](FeeInputs& in) {
             // The day of discharge is used up, so the refund is one day less than the distance
             // from D to P. The cut goes towards zero: -33.33 becomes -33.00.
             in.resident.paidUp = day("2010-05-03");
             in.resident.discharge = day("2010-05-01");
         },
         {"入住费|-33.00|退回1天入住费|退回1天入住费|0"},
         day("2010-06-01")},
        {"rule 11: D the day before P gives nothing",
         kDischarge,
         [](FeeInputs& in) {
             // P is the first day not paid for, so here the stay is paid exactly and P stays put.
             // A refund, by contrast, moves P to the first of the following month.
             in.resident.paidUp = day("2010-05-02");
             in.resident.discharge = day("2010-05-01");
         },
         {},
         day("2010-05-02")},
        {"rule 11: a refund of months and days",
         kDischarge,
         [](FeeInputs& in) {
             // One month at 1000.00 and four days at 33.33 are 1133.32, cut towards zero.
             in.resident.paidUp = day("2010-07-06");
             in.resident.discharge = day("2010-06-01");
         },
         {"入住费|-1133.00|退回1个月零4天入住费|退回1个月零4天入住费|0"},
         day("2010-08-01")},
        {"rule 11: P and D in one month",
         kDischarge,
         [](FeeInputs& in) {
             // Both ends count: 8 days x 33.33 = 266.64, cut to 266.00. Within one month P is left
             // as it was.
             in.resident.paidUp = day("2010-06-03");
             in.resident.discharge = day("2010-06-10");
         },
         {"入住费|266.00|2010年6月3日到10日入住费|入住费|0"},
         day("2010-06-03")},
        {"discharge set order: deposits back, on account, stage fees, services, leaves, the stay",
         kDischarge,
         [](FeeInputs& in) {
             in.resident.initialFeesPaid = true;
             in.resident.paidUp = day("2010-03-01");
             in.resident.discharge = day("2010-03-10");
             // A fee comes back when it is both valid and returnable: 床上用品 fails the second
             // condition and 保证金 the first.
             in.initialFees = {{"押金", Money::fromYuan(2000), true, true},
                               {"床上用品", Money::fromYuan(300), true, false},
                               {"保证金", Money::fromYuan(500), false, true}};
             in.onAccount = {{5, "阶段性费用", Money::fromYuan(50), "一月杂费", "一月杂费"}};
             // D on 03-10 splits the running periods at 10.00 a day. The paid 取暖费 gives back 22
             // days from D on, the unpaid 三月护理费 costs 10 days up to D, so D counts in both. The
             // paid April period comes back whole. The paid January period is over and the unpaid
             // May one starts after D, so neither brings a line.
             in.stages = {
                 stage("一月杂费", "2010-01-01", "2010-01-31", 100, true), stage("取暖费", "2010-01-01", "2010-03-31", 900, true),
                 stage("三月护理费", "2010-03-01", "2010-03-31", 310), stage("四月卫生费", "2010-04-01", "2010-04-30", 300, true),
                 stage("五月卫生费", "2010-05-01", "2010-05-31", 300)};
             in.services = {{"理发", Money::fromYuan(30), "剪短"}};
         },
         {"初始费用|-2000.00|退押金|退押金|0", "阶段性费用|50.00|一月杂费|一月杂费|5",
          "阶段性费用|-220.00|退回取暖费(2010.03.10 - 2010.03.31)|取暖费|0",
          "阶段性费用|100.00|三月护理费(2010.03.01 - 2010.03.10)|三月护理费|0",
          "阶段性费用|-300.00|退回四月卫生费(2010.04.01 - 2010.04.30)|四月卫生费|0", "特殊服务费|30.00|理发 剪短|特殊服务费|0",
          "入住费|333.00|2010年3月1日到10日入住费|入住费|0"},
         day("2010-03-01")},
        {"an unknown state owes nothing",
         QStringLiteral("退住"),
         [](FeeInputs& in) {
             // An overdue P and an open service would both bring lines in a known state, so the
             // empty list is due to the state alone.
             in.resident.paidUp = day("2010-01-01");
             in.services = {{"理发", Money::fromYuan(30), "剪短"}};
         },
         {},
         {}},
    };
}

} // namespace

TEST(FeeRules, ComputeFeesDueFollowsEveryRule)
{
    // The loop keeps the returned vector alive until it ends, so the references into it stay
    // valid.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        FeeInputs in = baseInputs();
        c.setup(in);
        const FeesDue due = ComputeFeesDue(in, c.state);
        EXPECT_EQ(lineTexts(due), c.lines);
        // Starts at zero, so a case without lines also requires a total of zero.
        Money sum;
        for (int i = 0; i < due.lines.size(); ++i) {
            // This is the place in the new list, counted from 1, not the original ledger number.
            // Refunds, too, start out as 交款.
            EXPECT_EQ(due.lines[i].number, i + 1);
            EXPECT_EQ(due.lines[i].state, QStringLiteral("交款"));
            sum += due.lines[i].amount;
        }
        EXPECT_EQ(due.total, sum);
        if (c.paidUpAfter.isValid()) {
            EXPECT_EQ(due.paidUpAfter, c.paidUpAfter);
        }
    }
}

TEST(FeeRules, DayRateIsTheMonthlyFeeOverThirtyHalvesToEven)
{
    EXPECT_EQ(DayRateOf(Money::fromYuan(1000)).text(), QStringLiteral("33.33"));
    EXPECT_EQ(DayRateOf(Money::fromYuan(2000)).text(), QStringLiteral("66.67"));
    // 150075 / 30 = 5002.5 cents, and the half goes down to the even 5002.
    EXPECT_EQ(DayRateOf(Money::fromCents(150075)).text(), QStringLiteral("50.02"));
    EXPECT_EQ(DayRateOf(Money::fromCents(150225)).text(), QStringLiteral("50.08")); // 5007.5 rounds up to even
    EXPECT_EQ(DayRateOf(Money()).text(), QStringLiteral("0.00"));
}

TEST(DateSpan, MonthsAreDaysOver30_4375AndYearsOver365_25)
{
    EXPECT_EQ(daysBetween(day("2010-03-01"), day("2010-02-01")), 28);
    // 28 / 30.4375 is below 1, so a full calendar month can count as none. Fractions are dropped:
    // 59 days are 1.94 months and give 1, whichever date comes first.
    EXPECT_EQ(monthsBetween(day("2010-02-01"), day("2010-03-01")), 0);
    EXPECT_EQ(monthsBetween(day("2010-01-01"), day("2010-03-01")), 1);
    EXPECT_EQ(monthsBetween(day("2010-03-01"), day("2010-01-01")), 1);
    EXPECT_EQ(monthsBetween(day("2010-04-01"), day("2010-05-01")), 0); // 30 days
    EXPECT_EQ(monthsBetween(day("2010-04-01"), day("2010-05-31")), 1); // 60 days
    EXPECT_EQ(monthsBetween(day("2010-04-01"), day("2010-06-01")), 2); // 61 days
    // 70 calendar years hold only 17 leap days here, so the birthday itself still counts 69.
    EXPECT_EQ(yearsBetween(day("1940-03-07"), day("2010-03-07")), 69);
    // The limit is 70 x 365.25 = 25567.5 days. The birthday is day 25567, one day later is 25568.
    EXPECT_EQ(yearsBetween(day("1940-03-07"), day("2010-03-08")), 70);
}

namespace {

using namespace feefixtures;

// Goes through the overload that loads the inputs itself. The test must create its FixedToday
// first, because the month and service texts depend on today.
QStringList computed(TestDatabase& db, const QString& contractNo, const QString& state)
{
    return lineTexts(ComputeFeesDue(db.connection, contractNo, state));
}

} // namespace

TEST(FeeRulesFromDatabase, ReadsOnlyWhatTheRulesCountForTheResident)
{
    TestDatabase db;
    FixedToday today("2010-03-20");
    Resident r;
    r.paidUp = QStringLiteral("2010-03-01");
    addResident(db, r);
    setRefundThreshold(db, 10);
    addStage(db, "J03", "三月活动", "2010-03-15", "2010-03-20", 60);
    addStage(db, "J01", "一季度", "2010-01-01", "2010-03-31", 900);
    addStage(db, "J02", "三月护理费", "2010-03-01", "2010-03-31", 310);
    addLedger(db, "010001", "入住费", "挂账", 500, "2010年2月份入住费", "2010年2月份入住费");
    // A ledger line with 交款 or 免除 and the period's name settles the stage fee, so 一季度 and 三月活动 are
    // not charged.
    addLedger(db, "010001", "阶段性费用", "交款", 900, "一季度", "一季度");
    addLedger(db, "010001", "阶段性费用", "免除", 60, "三月活动", "三月活动");
    // The other resident's debt must not appear here, and his payment for 三月护理费 must not settle
    // the same fee for 010001.
    addLedger(db, "010002", "入住费", "挂账", 700, "别人的", "别人的");
    addLedger(db, "010002", "阶段性费用", "交款", 310, "三月护理费", "三月护理费");
    addService(db, "010001", "2010-03-12", "新增", "洗澡", 20.5, "");
    addService(db, "010001", "2010-03-02", "新增", "理发", 30, "剪短");
    addService(db, "010001", "2010-03-01", "已结算", "理发", 30, "");
    // Of the three leaves the one marked 已销假 is refunded; the open one and the settled one are
    // passed over. 三月活动 starts after this leave ends and so brings no refund, while 一季度 is
    // refunded although it was paid.
    addLeave(db, "010001", "已销假", "2010-03-01", "2010-03-10", "10");
    addLeave(db, "010001", "请假", "2010-03-15", QVariant(), "");
    addLeave(db, "010001", "已结算", "2010-02-01", "2010-02-20", "20");

    // The database assigns this number, so the test looks it up instead of assuming a value.
    const qint64 onAccount = db.scalar("select [编号] from [老人缴费明细] where [说明]='2010年2月份入住费'").toLongLong();
    EXPECT_EQ(computed(db, "010001", "入住"),
              (QStringList{QStringLiteral("入住费|500.00|2010年2月份入住费|2010年2月份入住费|%1").arg(onAccount),
                           "阶段性费用|310.00|三月护理费(2010.03.01 - 2010.03.31)|三月护理费|0",
                           "特殊服务费|50.50|截止2010年3月20日特殊服务费|特殊服务费|0",
                           "请假退款|-233.00|请假退入住费(2010.03.01 - 2010.03.10)|请假退入住费|0",
                           "请假退款|-100.00|请假退一季度(2010.03.01 - 2010.03.10)|请假退款|0",
                           "请假退款|-100.00|请假退三月护理费(2010.03.01 - 2010.03.10)|请假退款|0",
                           "入住费|1000.00|2010年3月份入住费|2010年3月份入住费|0"}));
}

TEST(FeeRulesFromDatabase, TrialSetChargesValidInitialFeesInCodeOrder)
{
    TestDatabase db;
    FixedToday today("2010-03-20");
    Resident r;
    r.state = QStringLiteral("试住");
    r.admission = r.paidUp = QStringLiteral("2010-03-15");
    addResident(db, r);
    // Entered before C01, so the expected order can come only from the codes.
    addInitialFee(db, "010001", "C02", "床上用品", false, 300, true);
    addInitialFee(db, "010001", "C01", "押金", true, 2000, true);
    addInitialFee(db, "010001", "C03", "体检费", false, 150, false);
    addInitialFee(db, "010002", "C01", "押金", true, 2000, true);

    EXPECT_EQ(computed(db, "010001", "试住"), (QStringList{"初始费用|2000.00|押金|押金|0", "初始费用|300.00|床上用品|床上用品|0",
                                                           "入住费|566.00|2010年3月份剩余17天入住费|入住费|0"}));

    // Once the initial fees are marked as paid, the next call drops them and keeps the rest of the
    // month.
    db.exec("update [老人信息] set [初始费]=1");
    EXPECT_EQ(computed(db, "010001", "试住"), (QStringList{"入住费|566.00|2010年3月份剩余17天入住费|入住费|0"}));
}

TEST(FeeRulesFromDatabase, EmptyDischargeDateAndMissingRecordCountAsTheFirstOf2010)
{
    TestDatabase db;
    FixedToday today("2010-03-20");
    Resident r;
    r.state = QStringLiteral("结算");
    // The empty discharge date counts as 2010-01-01, four days before P. That refunds 3 days:
    // 99.99, cut to 99.00.
    r.paidUp = QStringLiteral("2010-01-05");
    addResident(db, r);

    EXPECT_EQ(computed(db, "010001", "结算"), (QStringList{"入住费|-99.00|退回3天入住费|退回3天入住费|0"}));
    // No record: P 2010-01-01 and amounts of 0.
    EXPECT_EQ(computed(db, "019999", "入住"), (QStringList{"入住费|0.00|2010年1月份入住费|2010年1月份入住费|0",
                                                           "入住费|0.00|2010年2月份入住费|2010年2月份入住费|0",
                                                           "入住费|0.00|2010年3月份入住费|2010年3月份入住费|0"}));
}
