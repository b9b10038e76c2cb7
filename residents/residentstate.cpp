/*
 * Writes a resident's state and its sort number together, deriving the number from the state so
 * that callers cannot supply a mismatched pair.
 */
#include "residents/residentstate.h"

#include "platform/db/connection.h"

#include <QStringList>

int ResidentStateOrder(const QString& state)
{
    static const QStringList states = {QStringLiteral("试住"), QStringLiteral("入住"), QStringLiteral("请假"),
                                       QStringLiteral("结算"), QStringLiteral("退住"), QStringLiteral("转院"),
                                       QStringLiteral("休假"), QStringLiteral("死亡"), QStringLiteral("作废")};
    // indexOf counts from 0 and gives -1 for an unknown text: "请假" at index 2 becomes 3, an
    // unknown state 0.
    return int(states.indexOf(state)) + 1;
}

void SetResidentState(db::Connection& connection, const QString& contractNo, const QString& state,
                      const QList<ResidentColumn>& alsoWrite)
{
    QString sets = QStringLiteral("[状态]=:zt,[顺序]=:sx");
    db::Params params{
        {QStringLiteral("zt"), state}, {QStringLiteral("sx"), ResidentStateOrder(state)}, {QStringLiteral("hth"), contractNo}};
    for (const ResidentColumn& c : alsoWrite) {
        // For "出院日期" and "cyrq" this appends ",[出院日期]=:cyrq". A param must differ from zt, sx and
        // hth, which the statement already uses.
        sets += QStringLiteral(",[%1]=:%2").arg(c.column, c.param);
        params.insert(c.param, c.value);
    }
    connection.execute(QStringLiteral("update [老人信息] set %1 where [合同号]=:hth").arg(sets), params);
}
