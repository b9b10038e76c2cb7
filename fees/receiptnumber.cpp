#include "fees/receiptnumber.h"

#include "platform/db/connection.h"
#include "platform/system/clock.h"

QString NextReceiptNumber(db::Connection& connection, const QDate& day)
{
    const QString dayText = sys::dateText(day);
    // Every number of a day has the same prefix and four zero-padded digits,
    // so the largest text holds the highest running number.
    const QString last =
        connection.scalar(QStringLiteral("select max([缴费单号]) from [缴费单号] where [日期]=:rq"),
                          {{QStringLiteral("rq"), dayText}})
            .toString();
    int sequence = 0;
    if (!last.isEmpty()) {
        bool ok = false;
        sequence = last.mid(6, 4).toInt(&ok);
        if (!ok || last.size() != 10)
            throw db::DbError(QStringLiteral("缴费单号“%1”不是有效的单号。").arg(last));
    }
    if (sequence >= 9999)
        throw ReceiptNumbersUsedUp();
    const QString number = day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(sequence + 1, 4, 10, QLatin1Char('0'));
    connection.execute(QStringLiteral("insert into [缴费单号] ([日期],[缴费单号]) values(:rq,:jfdh)"),
                       {{QStringLiteral("rq"), dayText}, {QStringLiteral("jfdh"), number}});
    return number;
}
