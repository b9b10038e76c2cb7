#include "fees/receiptnumber.h"

#include "platform/db/connection.h"
#include "platform/system/clock.h"

QString NextReceiptNumber(db::Connection& connection, const QDate& day)
{
    const QString dayText = sys::dateText(day);
    const QString prefix = day.toString(QStringLiteral("yyMMdd"));
    // Days a hundred years apart share the prefix, so the running number counts
    // over every number issued under it, not over the day's. All of them have
    // four zero-padded digits after it: the largest text is the highest number.
    const QString last = connection
                             .scalar(QStringLiteral("select max([缴费单号]) from [缴费单号] where substr([缴费单号],1,6)=:qz"),
                                     {{QStringLiteral("qz"), prefix}})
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
    const QString number = prefix + QStringLiteral("%1").arg(sequence + 1, 4, 10, QLatin1Char('0'));
    connection.execute(QStringLiteral("insert into [缴费单号] ([日期],[缴费单号]) values(:rq,:jfdh)"),
                       {{QStringLiteral("rq"), dayText}, {QStringLiteral("jfdh"), number}});
    return number;
}
