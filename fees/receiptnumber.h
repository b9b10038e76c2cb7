#pragma once

#include "platform/db/error.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// A day has issued its 9999 receipt numbers: no further distinct number exists.
class ReceiptNumbersUsedUp : public db::DbError {
public:
    ReceiptNumbersUsedUp() : db::DbError(QStringLiteral("今日缴费单号已用完！")) {}
};

// The next receipt number of the day, "yymmdd" + four digits of its running
// number (0001 first), following the largest number already issued under that
// "yymmdd" whatever its day, so that no number is issued twice; registered in
// [缴费单号] with the day before it is returned. Run it
// inside the caller's transaction so that a failed save leaves no number taken.
// Throws ReceiptNumbersUsedUp past 9999, db::DbError for a malformed register.
QString NextReceiptNumber(db::Connection& connection, const QDate& day);
