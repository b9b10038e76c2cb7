/*
 * Brings the stored lists up to date at log-in. Lapsed reservations are revoked first; then, if
 * the daily reminder is on, the birthday and arrears tables are emptied of old content and filled
 * again. The work goes through shared datasets of the data module: those only read from are closed
 * again, while the two list datasets stay open for display.
 */
#include "admin/housekeeping.h"

#include "admin/facility.h"
#include "fees/arrears.h"
#include "fees/datespan.h"
#include "homedata/wexardm.h"
#include "platform/system/clock.h"

#include <QScopeGuard>

namespace {

// Days after the planned admission from which a standing reservation lapses.
constexpr int kReservationDays = 30;

// Appends to the open birthday list the rows of `people` born in the month.
void AppendBirthdays(db::Dataset& list, db::Dataset& people, const QString& kind, int month, bool residents)
{
    const QDate today = sys::today();
    people.open();
    const auto close = qScopeGuard([&people] { people.close(); });
    for (int row = 0; row < people.recordCount(); ++row) {
        const QDate birth = sys::parseDate(people.valueAt(row, QStringLiteral("出生日期")));
        // A missing or unreadable birth date gives an invalid QDate, and that person is left out
        // of the list.
        if (!birth.isValid() || birth.month() != month)
            continue;
        list.append();
        // Columns are set by position, so this order must match the dataset's. Staff have no
        // contract number and get an empty text.
        list.setValue(0, residents ? people.valueAt(row, QStringLiteral("合同号")).toString() : QString());
        list.setValue(1, kind);
        list.setValue(2, people.valueAt(row, QStringLiteral("姓名")));
        list.setValue(3, people.valueAt(row, QStringLiteral("性别")));
        list.setValue(4, fees::yearsBetween(birth, today));
        list.setValue(5, birth.toString(QStringLiteral("MM-dd")));
        list.post();
    }
}

} // namespace

void ExpireReservations()
{
    db::Connection& connection = wexarDMForm->mainADOC;
    db::Dataset& reservations = wexarDMForm->ADODS_listzxjd;
    const QDate today = sys::today();
    db::Transaction transaction(connection);
    reservations.open();
    const auto close = qScopeGuard([&reservations] { reservations.close(); });
    for (int row = 0; row < reservations.recordCount(); ++row) {
        // The edit and the reads below work on the current row, so the dataset must stand on this
        // row first.
        reservations.seek(row);
        const QDate planned = sys::parseDate(reservations.value(QStringLiteral("计划入住")));
        // A reservation planned for 1 March still stands on 30 March and lapses on 31 March. One
        // without a readable date never lapses here.
        if (!planned.isValid() || today < planned.addDays(kReservationDays))
            continue;
        reservations.edit();
        reservations.setValue(QStringLiteral("预约撤销"), 1);
        reservations.post();
        ReleaseReservedBed(connection, reservations.text(QStringLiteral("预约房间")), reservations.text(QStringLiteral("床号")),
                           reservations.value(QStringLiteral("编号")).toLongLong());
    }
    transaction.commit();
}

void RebuildBirthdayList(int month)
{
    db::Dataset& list = wexarDMForm->ADODS_srtx;
    db::Dataset& change = wexarDMForm->ADOQ_change;
    list.close();
    // A failed rebuild leaves nothing of itself, in the table or in the closed list.
    auto closeOnFailure = qScopeGuard([&list] { list.close(); });
    // Declared after the guard and so destroyed before it: on a failure the transaction ends
    // first, then the list closes.
    db::Transaction transaction(wexarDMForm->mainADOC);
    change.setSql(QStringLiteral("delete from [生日提醒]"));
    change.execute();
    // Opened only after the delete, so the list starts empty and receives just the new rows.
    list.open();
    AppendBirthdays(list, wexarDMForm->ADODS_yxlrxx, QStringLiteral("老人"), month, true);
    AppendBirthdays(list, wexarDMForm->ADODS_yxygxx, QStringLiteral("员工"), month, false);
    transaction.commit();
    closeOnFailure.dismiss();
    list.first();
}

void RefillArrearsList(int refundDays)
{
    db::Dataset& list = wexarDMForm->ADODS_lrqfqd;
    list.close();
    fees::RebuildArrearsList(wexarDMForm->mainADOC, refundDays);
    list.open();
    list.first();
}

bool RunLoginHousekeeping(bool dailyReminder, int refundDays)
{
    // Runs at every log-in, whatever the reminder setting, so that lapsed beds do not stay
    // blocked.
    ExpireReservations();
    if (!dailyReminder)
        return false;
    RebuildBirthdayList(sys::today().month());
    RefillArrearsList(refundDays);
    return true;
}
