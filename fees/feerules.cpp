/*
 * Computes one resident's charges and refunds from values already read, with no state kept between
 * calls. The rules read the same FeeInputs and append to one Lines collector, so the order of the
 * calls is the order of the rows. ComputeFeesDue chooses the rules by the resident's state, then
 * numbers and totals the lines and hands back the paid-up date. The arrears list takes the
 * residence rules alone, through ResidenceChargesWithoutMonthlyFees. Monthly fees are used as
 * stored, while amounts by days pass through timesDayRate or prorated.
 */
#include "fees/feerules.h"

#include "fees/datespan.h"

namespace fees {
namespace {

const QString kPaid = QStringLiteral("交款");
const QString kInitialFee = QStringLiteral("初始费用");
const QString kStayFee = QStringLiteral("入住费");
const QString kStageFee = QStringLiteral("阶段性费用");
const QString kServiceFee = QStringLiteral("特殊服务费");
const QString kLeaveRefund = QStringLiteral("请假退款");

// Amounts from days or prorated over a period are truncated to whole yuan,
// towards zero, before any sign is applied.
Money timesDayRate(qint64 days, Money dayRate) { return Money::fromCents(dayRate.cents() * days / 100 * 100); }

// Multiplies before the single division, so truncation happens once: 300.00 for 10 of 31 days is
// 30000 × 10 / 3100 = 96, giving 96.00. The whole must not be 0; the callers pass an inclusive day
// count or 30.
Money prorated(Money amount, qint64 part, qint64 whole) { return Money::fromCents(amount.cents() * part / (whole * 100) * 100); }

// A span from a to b with both ends counted.
int inclusiveDays(const QDate& a, const QDate& b) { return daysBetween(a, b) + 1; }

QString spanText(const QDate& from, const QDate& to)
{
    return QLatin1Char('(') + periodDateText(from) + QStringLiteral(" - ") + periodDateText(to) + QLatin1Char(')');
}

QString monthText(const QDate& month)
{
    return QString::number(month.year()) + QStringLiteral("年") + QString::number(month.month()) + QStringLiteral("月份");
}

bool sameMonth(const QDate& a, const QDate& b) { return a.year() == b.year() && a.month() == b.month(); }

QDate nextMonth(const QDate& month) { return firstDayOfMonth(month).addMonths(1); }

class Lines {
public:
    // The number stays 0 until ComputeFeesDue has all lines; originalNumber stays 0 unless the
    // line settles a row on account.
    void add(const QString& kind, Money amount, const QString& description, const QString& feeName, qint64 originalNumber = 0)
    {
        lines.append({0, kind, kPaid, amount, description, originalNumber, feeName});
    }
    QVector<FeeLine> lines;
};

// Rule 1.
void initialFees(const FeeInputs& in, Lines& out)
{
    for (const InitialFeeItem& item : in.initialFees) {
        if (item.valid)
            out.add(kInitialFee, item.amount, item.item, item.item);
    }
}

// Rule 2.
void itemsOnAccount(const FeeInputs& in, Lines& out)
{
    for (const LedgerItem& item : in.onAccount)
        out.add(item.kind, item.amount, item.description, item.feeName, item.number);
}

// A rest-of-month line from `from` to the end of its month (rules 3 and 11).
void restOfMonth(const QDate& from, Money dayRate, Lines& out)
{
    const int days = inclusiveDays(from, lastDayOfMonth(from));
    out.add(kStayFee, timesDayRate(days, dayRate),
            monthText(from) + QStringLiteral("剩余") + QString::number(days) + QStringLiteral("天入住费"), kStayFee);
}

// Rule 3.
void restOfAdmissionMonth(const FeeInputs& in, Lines& out) { restOfMonth(in.resident.admission, in.resident.dayRate, out); }

// Rule 4 for one period.
void stageFee(const FeeInputs& in, const StagePeriod& period, Lines& out)
{
    const QDate& admission = in.resident.admission;
    Money amount = period.fee;
    QDate from = period.start;
    // A period that has begun is charged even after its end, provided the resident came in by its
    // last day. Admission inside it pays for the rest alone: 310.00 for 1 to 31 March, admission
    // on 22 March, is 10 of 31 days and gives 100.00.
    if (in.today > period.start && admission <= period.end) {
        if (admission > period.start) {
            amount = prorated(period.fee, inclusiveDays(admission, period.end), inclusiveDays(period.start, period.end));
            from = admission;
        }
    } else if (!sameMonth(period.start, in.today)) {
        // A period starting in a later month is not due yet; one starting later in the current
        // month passes this test and is charged in full.
        return;
    }
    out.add(kStageFee, amount, period.name + spanText(from, period.end), period.name);
}

// Rule 5.
void specialServices(const FeeInputs& in, Lines& out)
{
    if (in.services.isEmpty())
        return;
    Money sum;
    for (const SpecialService& service : in.services)
        sum += service.amount;
    const QString description = in.services.size() == 1
                                    ? in.services.first().item + QLatin1Char(' ') + in.services.first().description
                                    : QStringLiteral("截止") + dayText(in.today) + kServiceFee;
    out.add(kServiceFee, sum, description, kServiceFee);
}

// Rule 6.
void leaveRefunds(const FeeInputs& in, Lines& out)
{
    // The bed fee is not refunded, and a month counts as 30 days: monthly fee 1500.00, bed fee
    // 300.00 and 10 days give 120000 × 10 / 3000 = 400, a line of -400.00. A leave exactly as long
    // as the threshold is refunded.
    const Money refundable = in.resident.monthlyFee - in.resident.bedFee;
    for (const Leave& leave : in.leaves) {
        if (leave.days < in.refundThreshold)
            continue;
        out.add(kLeaveRefund, -prorated(refundable, leave.days, 30),
                QStringLiteral("请假退入住费") + spanText(leave.from, leave.to), QStringLiteral("请假退入住费"));
    }
}

// Rule 7: every overlapping period, paid or not, for the leave's whole length.
void leaveStageRefunds(const FeeInputs& in, Lines& out)
{
    for (const Leave& leave : in.leaves) {
        for (const StagePeriod& period : in.stages) {
            // Both ends count, so a leave ending on the period's first day overlaps it. The refund
            // threshold plays no part here, unlike in leaveRefunds.
            if (period.start > leave.to || leave.from > period.end)
                continue;
            const QDate from = qMax(leave.from, period.start);
            const QDate to = qMin(leave.to, period.end);
            out.add(kLeaveRefund, -prorated(period.fee, leave.days, inclusiveDays(period.start, period.end)),
                    QStringLiteral("请假退") + period.name + spanText(from, to), kLeaveRefund);
        }
    }
}

// One monthly line for the counter's month; the counter moves on (rules 8 and 11).
void monthlyFee(const FeeInputs& in, QDate& counter, Lines& out)
{
    const QString text = monthText(counter) + kStayFee;
    out.add(kStayFee, in.resident.monthlyFee, text, text);
    counter = nextMonth(counter);
}

// Rule 8; returns the paid-up date after the lines.
QDate monthlyFees(const FeeInputs& in, Lines& out)
{
    const QDate& paidUp = in.resident.paidUp;
    if (in.today < paidUp)
        return paidUp;
    QDate counter = firstDayOfMonth(paidUp);
    // Runs down to 0 inclusive, so there is one line more than monthsBetween returns: a result of
    // 2 makes three lines. The counter then stands on the first day after the last month charged.
    for (int i = monthsBetween(paidUp, in.today); i >= 0; --i)
        monthlyFee(in, counter, out);
    return counter;
}

// Rule 9.
void initialFeeRefunds(const FeeInputs& in, Lines& out)
{
    for (const InitialFeeItem& item : in.initialFees) {
        if (item.valid && item.refundedAtDischarge) {
            const QString text = QStringLiteral("退") + item.item;
            out.add(kInitialFee, -item.amount, text, text);
        }
    }
}

// Rule 10.
void stageFeesAtDischarge(const FeeInputs& in, Lines& out)
{
    const QDate& admission = in.resident.admission;
    const QDate& discharge = in.resident.discharge;
    for (const StagePeriod& period : in.stages) {
        const int whole = inclusiveDays(period.start, period.end);
        // Refunds the unused end of a paid period, discharge day included: 300.00 for 1 to 30 June
        // with discharge on 21 June gives 10 of 30 days, -100.00. Unpaid, the same period is
        // charged by the other branch for 1 to 21 June, 210.00.
        if (period.paid && period.end > discharge) {
            const QDate from = discharge < period.start ? period.start : discharge;
            out.add(kStageFee, -prorated(period.fee, inclusiveDays(from, period.end), whole),
                    QStringLiteral("退回") + period.name + spanText(from, period.end), period.name);
        } else if (!period.paid && discharge > period.start && admission <= period.end) {
            const QDate from = period.start > admission ? period.start : admission;
            const QDate to = period.end < discharge ? period.end : discharge;
            out.add(kStageFee, prorated(period.fee, inclusiveDays(from, to), whole), period.name + spanText(from, to),
                    period.name);
        }
    }
}

// Rule 11; returns the paid-up date after the lines.
QDate stayUpToDischarge(const FeeInputs& in, Lines& out)
{
    const QDate& paidUp = in.resident.paidUp;
    const QDate& discharge = in.resident.discharge;
    const Money dayRate = in.resident.dayRate;

    if (paidUp > discharge) {
        // The days after discharge and before the first unpaid day: discharge on 20 March and
        // paidUp on 1 April leave 21 to 31 March, 11 days. The amount comes from these days;
        // months and rest only word the description.
        const int days = daysBetween(discharge, paidUp) - 1;
        if (days == 0)
            return paidUp;
        const int months = monthsBetween(discharge, paidUp);
        const int rest = days - 30 * months;
        QString text = QStringLiteral("退回");
        if (months != 0)
            text += QString::number(months) + QStringLiteral("个月");
        if (months != 0 && rest != 0)
            text += QStringLiteral("零");
        if (rest != 0)
            text += QString::number(rest) + QStringLiteral("天");
        text += kStayFee;
        out.add(kStayFee, -timesDayRate(days, dayRate), text, text);
        return nextMonth(paidUp);
    }

    if (sameMonth(paidUp, discharge)) {
        out.add(kStayFee, timesDayRate(inclusiveDays(paidUp, discharge), dayRate),
                dayText(paidUp) + QStringLiteral("到") + QString::number(discharge.day()) + QStringLiteral("日入住费"), kStayFee);
        return paidUp;
    }

    // The discharge month is charged by days at the end, and the loop below includes 0, hence the
    // minus one. If January to April counts as 3, the remaining 2 gives lines for January,
    // February and March; a January already partly paid is charged by days and takes one off.
    int months = monthsBetween(firstDayOfMonth(paidUp), firstDayOfMonth(discharge)) - 1;
    QDate counter = firstDayOfMonth(paidUp);
    if (paidUp.day() != 1) {
        restOfMonth(paidUp, dayRate, out);
        --months;
        counter = nextMonth(counter);
    }
    for (; months >= 0; --months)
        monthlyFee(in, counter, out);
    // Takes up at the counter, where the whole months stopped, so no day is skipped or charged
    // twice. Measuring to the day after discharge includes the discharge day: from 1 April to 11
    // April is 10 days.
    const QDate dayAfter = discharge.addDays(1);
    const QString text = dayText(dayAfter) + QStringLiteral("前入住费");
    out.add(kStayFee, timesDayRate(daysBetween(counter, dayAfter), dayRate), text, text);
    return nextMonth(counter);
}

void residenceCharges(const FeeInputs& in, Lines& out)
{
    // Shared by the settlement and the arrears list, so a rule added here reaches both. Stage fees
    // are charged for unpaid periods only.
    itemsOnAccount(in, out);
    for (const StagePeriod& period : in.stages) {
        if (!period.paid)
            stageFee(in, period, out);
    }
    specialServices(in, out);
    leaveRefunds(in, out);
    leaveStageRefunds(in, out);
}

} // namespace

FeesDue ComputeFeesDue(const FeeInputs& in, const QString& state)
{
    Lines out;
    // Stays P unless monthlyFees or stayUpToDischarge returns another date.
    QDate paidUpAfter = in.resident.paidUp;
    if (state == QStringLiteral("试住")) {
        if (!in.resident.initialFeesPaid)
            initialFees(in, out);
        itemsOnAccount(in, out);
        restOfAdmissionMonth(in, out);
        for (const StagePeriod& period : in.stages)
            stageFee(in, period, out);
    } else if (state == QStringLiteral("入住") || state == QStringLiteral("请假")) {
        residenceCharges(in, out);
        paidUpAfter = monthlyFees(in, out);
    } else if (state == QStringLiteral("结算")) {
        if (in.resident.initialFeesPaid)
            initialFeeRefunds(in, out);
        itemsOnAccount(in, out);
        stageFeesAtDischarge(in, out);
        specialServices(in, out);
        leaveRefunds(in, out);
        leaveStageRefunds(in, out);
        paidUpAfter = stayUpToDischarge(in, out);
    }

    // Numbered only after all rules have run, so the sequence has no gaps. The total can be
    // negative when refunds outweigh charges.
    FeesDue due;
    due.lines = std::move(out.lines);
    for (int i = 0; i < due.lines.size(); ++i) {
        due.lines[i].number = i + 1;
        due.total += due.lines[i].amount;
    }
    due.paidUpAfter = paidUpAfter;
    return due;
}

QVector<FeeLine> ResidenceChargesWithoutMonthlyFees(const FeeInputs& inputs)
{
    Lines out;
    residenceCharges(inputs, out);
    return out.lines;
}

// Works on the magnitude, so negative fees round like positive ones. 1000.00 is 100000 cents, 3333
// with remainder 10, so 33.33. 1000.05 leaves remainder 15, an exact half, and the odd 3333 goes
// up to 33.34.
Money DayRateOf(Money monthlyFee)
{
    // monthly × 10 / 3 is the day rate in cents: cents / 30, rounded half to even.
    const qint64 cents = monthlyFee.cents();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    qint64 quotient = magnitude / 30;
    const qint64 twiceRemainder = magnitude % 30 * 2;
    if (twiceRemainder > 30 || (twiceRemainder == 30 && quotient % 2 == 1))
        ++quotient;
    return Money::fromCents(cents < 0 ? -quotient : quotient);
}

QString periodDateText(const QDate& date)
{
    // Written digit by digit: descriptions are built for every resident of the arrears list.
    QString text(10, QLatin1Char('.'));
    // Writes from the last digit backwards and pads with zeros, so month 3 becomes 03. Positions 4
    // and 7 are not written and keep their dots.
    const auto put = [&text](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, date.year(), 4);
    put(5, date.month(), 2);
    put(8, date.day(), 2);
    return text;
}

QString dayText(const QDate& date)
{
    return QString::number(date.year()) + QStringLiteral("年") + QString::number(date.month()) + QStringLiteral("月")
           + QString::number(date.day()) + QStringLiteral("日");
}

} // namespace fees
