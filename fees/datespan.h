#pragma once

#include <QDate>

// Day, month and year spans between two calendar days, as every fee and age
// computation counts them: a month is 30.4375 days, a year 365.25 days.
namespace fees {

// Whole days between the two dates, whatever their order.
int daysBetween(const QDate& a, const QDate& b);
// daysBetween / 30.4375, truncated: 1 February to 1 March is 0 months.
int monthsBetween(const QDate& a, const QDate& b);
// daysBetween / 365.25, truncated.
int yearsBetween(const QDate& a, const QDate& b);

QDate lastDayOfMonth(const QDate& date);
QDate firstDayOfMonth(const QDate& date);

} // namespace fees
