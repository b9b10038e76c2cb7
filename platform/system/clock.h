#pragma once

#include <QDate>
#include <QDateTime>

namespace sys {

// Today and now for the whole program; tests fix them.
QDate today();
QDateTime now();

// Fixes the clock at the given moment (tests); an invalid value restores the real clock.
void setFixedNow(const QDateTime& moment);

// "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss", the forms dates travel and are stored in.
QString dateText(const QDate& date);
QString dateTimeText(const QDateTime& moment);
// Reads a stored date or date-time text (or a date value); invalid when empty or malformed.
QDate parseDate(const QVariant& value);
// A plain day reads as its first moment (later than midnight where midnight was skipped).
QDateTime parseDateTime(const QVariant& value);

} // namespace sys
