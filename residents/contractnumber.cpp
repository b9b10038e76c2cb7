#include "residents/contractnumber.h"

#include "platform/db/connection.h"

QString NextContractNumber(db::Connection& connection)
{
    // Compared as numbers, so the count goes on past 999999 (text order would stop it there).
    const QVariant largest = connection.scalar(QStringLiteral("select max(cast([合同号] as integer)) from [老人信息]"));
    const qint64 last = largest.isNull() ? 10000 : largest.toLongLong();
    return QStringLiteral("%1").arg(last + 1, 6, 10, QLatin1Char('0'));
}
