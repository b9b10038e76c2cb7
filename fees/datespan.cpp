/*
 * Counts spans from QDate::daysTo and finds the ends of a month; months and years build on
 * daysBetween, so they ignore the order of the dates too.
 */
#include "fees/datespan.h"

namespace fees {

int daysBetween(const QDate& a, const QDate& b)
{
    const qint64 days = a.daysTo(b);
    return int(days < 0 ? -days : days);
}

// 30.4375 = 487/16 and 365.25 = 1461/4: exact in integers.
int monthsBetween(const QDate& a, const QDate& b) { return int(qint64(daysBetween(a, b)) * 16 / 487); }

// 365 days give 1460 / 1461 = 0 years, 366 days give 1464 / 1461 = 1.
int yearsBetween(const QDate& a, const QDate& b) { return int(qint64(daysBetween(a, b)) * 4 / 1461); }

QDate lastDayOfMonth(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

QDate firstDayOfMonth(const QDate& date) { return QDate(date.year(), date.month(), 1); }

} // namespace fees
