/*
 * Takes a resident out of use, either by marking the row void or by deleting it with its dependent
 * rows. VoidRefusal only decides and touches no data; VoidResident does not call it, so the caller
 * has to ask first.
 */
#include "residents/residentremoval.h"

#include "admin/facility.h"
#include "platform/db/connection.h"
#include "residents/residentstate.h"

namespace residents {

// The state is tested before the fees, so a resident not on trial gets the state message even when
// fees are paid. An empty result permits voiding.
std::optional<QString> VoidRefusal(const QString& state, bool initialFeesPaid)
{
    if (state != QStringLiteral("试住"))
        return QStringLiteral("只有为试住状态的老人信息才能作废！");
    if (initialFeesPaid)
        return QStringLiteral("老人已交过保证金，请办理退住！");
    return std::nullopt;
}

void VoidResident(db::Connection& connection, const QString& contractNo, const QString& room, const QString& bed)
{
    db::Transaction transaction(connection);
    SetResidentState(connection, contractNo, QStringLiteral("作废"));
    FreeBedHeldBy(connection, room, bed, contractNo);
    transaction.commit();
}

void DeleteResident(db::Connection& connection, const QString& contractNo, const QString& room, const QString& bed)
{
    // Table names cannot be bound as parameters, so they come from this fixed list, while the
    // contract number is bound.
    static const char* const kTables[] = {"办理退住", "来访登记", "老人初始费", "老人护理",
                                          "老人缴费明细", "老人亲属", "老人请假", "老人事故",
                                          "老人特殊服务", "老人现金记账", "老人银行明细"};
    const db::Params contract{{QStringLiteral("hth"), contractNo}};
    db::Transaction transaction(connection);
    for (const char* table : kTables)
        connection.execute(QStringLiteral("delete from [%1] where [合同号]=:hth").arg(QString::fromUtf8(table)), contract);
    FreeBedHeldBy(connection, room, bed, contractNo);
    connection.execute(QStringLiteral("delete from [老人信息] where [合同号]=:hth"), contract);
    transaction.commit();
}

} // namespace residents
