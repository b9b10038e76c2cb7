/*
 * Works out which month of fees comes next and the paid-up date that follows it, storing nothing.
 */
#include "fees/settlement.h"

#include "platform/system/clock.h"

AddedMonth NextMonthOfFees(int feeMode, const QString& lastPayTime)
{
    const QDate date = sys::parseDate(lastPayTime);
    // An unreadable date falls back to the current month.
    QDate month = date.isValid() ? QDate(date.year(), date.month(), 1) : QDate(sys::today().year(), sys::today().month(), 1);
    const bool admission = feeMode == 2 || feeMode == 6;
    if (admission)
        month = month.addMonths(1);
    AddedMonth added;
    added.text = QStringLiteral("%1年%2月份入住费").arg(month.year()).arg(month.month());
    // From "2024-03-15", mode 2 gives April's text and "2024-04-01"; mode 1 gives March's text and
    // the same date.
    added.lastPayTime = sys::dateText(admission ? month : month.addMonths(1));
    return added;
}
