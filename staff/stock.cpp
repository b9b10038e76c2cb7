#include "staff/stock.h"

#include "platform/db/connection.h"
#include "platform/system/clock.h"
#include "platform/system/money.h"

#include <QRegularExpression>
#include <cmath>

namespace stock {
namespace {

// Enough places for any quantity typed, few enough to drop binary noise.
double rounded(double value) { return std::round(value * 1e6) / 1e6; }

} // namespace

double MovementTotal(double unitPrice, double quantity) { return Money::fromDouble(unitPrice * quantity).toDouble(); }

bool ParseQuantity(const QString& text, double* quantity)
{
    *quantity = 0;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        *quantity = 1;
        return true;
    }
    static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(typed).hasMatch())
        return false;
    *quantity = typed.toDouble();
    return true;
}

QString NumberText(double value) { return QString::number(rounded(value), 'g', 15); }

Saved SaveMovement(db::Connection& connection, const Movement& movement)
{
    const QString code = movement.code.trimmed();
    db::Transaction transaction(connection);
    const QVariant stored =
        connection.scalar(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]=:spbh"), {{QStringLiteral("spbh"), code}});
    if (stored.isNull())
        return Saved::ItemGone;
    const bool in = movement.direction == Direction::In;
    connection.execute(
        QStringLiteral("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],[进退单]) "
                       "values(:kdrq,:spbh,:spmc,:dw,:dj,:sl,:zje,:bz,:jtd)"),
        {{QStringLiteral("kdrq"), sys::dateText(sys::today())},
         {QStringLiteral("spbh"), code},
         {QStringLiteral("spmc"), movement.name},
         {QStringLiteral("dw"), movement.unit},
         {QStringLiteral("dj"), movement.unitPrice},
         {QStringLiteral("sl"), movement.quantity},
         {QStringLiteral("zje"), MovementTotal(movement.unitPrice, movement.quantity)},
         {QStringLiteral("bz"), movement.remark.trimmed()},
         {QStringLiteral("jtd"), in ? 1 : 0}});
    const double now = stored.toDouble() + (in ? movement.quantity : -movement.quantity);
    connection.execute(QStringLiteral("update [商品信息] set [库存数量]=:kcsl where [商品编号]=:spbh"),
                       {{QStringLiteral("kcsl"), rounded(now)}, {QStringLiteral("spbh"), code}});
    transaction.commit();
    return Saved::Stored;
}

} // namespace stock
