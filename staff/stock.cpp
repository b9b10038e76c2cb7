/*
 * Computes document totals in whole decimal units, checks stock movements and records them in the
 * database. MovementTotal serves both the check and the stored amount, so a movement that passes
 * MovementProblem is sure to have a total when SaveMovement dereferences it. SaveMovement checks
 * first, then reads the stock, inserts the document and updates the stock inside one transaction.
 */
#include "staff/stock.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/system/money.h"

#include <QRegularExpression>
#include <cmath>

namespace stock {
namespace {

// Enough places for any quantity typed, few enough to drop binary noise.
double rounded(double value) { return std::round(value * 1e6) / 1e6; }

// The value in whole units of 10^-places, read from its decimal form so that
// 1.005 is 1005 thousandths and not the binary 1.00499...; |value| must be
// small enough for the units to fit.
qint64 decimalUnits(double value, int places)
{
    // Dropping the point leaves a whole number: with three places 12.5 prints as "12.500" and
    // gives 12500. A quantity at its limit of 10^9 with nine places gives 10^18, which still fits
    // in 64 bits.
    return QString::number(value, 'f', places).remove(QLatin1Char('.')).toLongLong();
}

bool priceInRange(double price) { return std::isfinite(price) && std::abs(price) <= double(Money::kLimitYuan); }
bool quantityInRange(double quantity) { return std::isfinite(quantity) && std::abs(quantity) <= kQuantityLimit; }

QString limitText() { return QString::number(kQuantityLimit, 'f', 0); }

} // namespace

std::optional<Money> MovementTotal(double unitPrice, double quantity)
{
    // Must come before the conversions, since decimalUnits relies on values small enough to fit.
    if (!priceInRange(unitPrice) || !quantityInRange(quantity))
        return std::nullopt;
    // Thousandths of a yuan times billionths of a unit: at most 10^33, exact in 128 bits.
    const __int128 product = __int128(decimalUnits(unitPrice, 3)) * decimalUnits(quantity, 9);
    constexpr __int128 kPerCent = 10'000'000'000; // 10^-12 yuan
    // Half a cent is added to the magnitude and the sign put back later, so halves move away from
    // zero. For 1.005 × 3 the product is 3.015×10^12; adding 5×10^9 and dividing by 10^10 gives
    // 302 cents, and the negative case gives -302.
    const __int128 magnitude = (product < 0 ? -product : product) + kPerCent / 2;
    const __int128 cents = magnitude / kPerCent;
    // Two factors in range can still multiply to too much, so the limit is tested in 128 bits
    // before narrowing to qint64.
    if (cents > __int128(Money::kLimitYuan) * 100)
        return std::nullopt;
    return Money::fromCents(qint64(product < 0 ? -cents : cents));
}

QString MovementProblem(const Movement& m)
{
    // Tested ahead of the range, which would reject it too, so that it gets its own message. The
    // total comes last because it is also absent for a bad price or quantity.
    if (!std::isfinite(m.unitPrice))
        return QStringLiteral("单价不是有效的数字，不能保存！");
    if (!priceInRange(m.unitPrice))
        return QStringLiteral("单价超出范围：绝对值不能超过%1元，不能保存！").arg(Money::fromYuan(Money::kLimitYuan).text());
    if (!quantityInRange(m.quantity))
        return QStringLiteral("数量超出范围：不能超过%1，不能保存！").arg(limitText());
    if (!MovementTotal(m.unitPrice, m.quantity))
        return QStringLiteral("总金额超出范围：绝对值不能超过%1元，不能保存！").arg(Money::fromYuan(Money::kLimitYuan).text());
    return {};
}

bool ParseQuantity(const QString& text, double* quantity)
{
    *quantity = 0;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        *quantity = 1;
        return true;
    }
    // Matches "12", "12.", "12.5" and ".5". A sign, an exponent or a lone point fails and leaves
    // the 0 set above.
    static const QRegularExpression number(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(typed).hasMatch())
        return false;
    *quantity = typed.toDouble();
    return true;
}

// Six-decimal rounding comes first, then up to 15 significant digits without trailing zeros, so
// 0.1 + 0.2 shows as "0.3".
QString NumberText(double value) { return QString::number(rounded(value), 'g', 15); }

Saved SaveMovement(db::Connection& connection, const Movement& movement)
{
    if (const QString problem = MovementProblem(movement); !problem.isEmpty())
        throw db::DbError(problem);
    const QString code = movement.code.trimmed();
    db::Transaction transaction(connection);
    const QVariant stored = connection.scalar(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]=:spbh"),
                                              {{QStringLiteral("spbh"), code}});
    if (stored.isNull())
        return Saved::ItemGone;
    const bool in = movement.direction == Direction::In;
    // From a stock of 10, a quantity of 3 gives 13 going in and 7 going out. The check below
    // bounds the absolute value.
    const double now = stored.toDouble() + (in ? movement.quantity : -movement.quantity);
    if (!quantityInRange(now))
        throw db::DbError(QStringLiteral("库存数量超出范围：不能超过%1，不能保存！").arg(limitText()));
    // :jtd is 1 for in and 0 for out, which differs from the enum, where Out is 2.
    connection.execute(
        QStringLiteral(
            "insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],[备注],[进退单]) "
            "values(:kdrq,:spbh,:spmc,:dw,:dj,:sl,:zje,:bz,:jtd)"),
        {{QStringLiteral("kdrq"), sys::dateText(sys::today())},
         {QStringLiteral("spbh"), code},
         {QStringLiteral("spmc"), movement.name},
         {QStringLiteral("dw"), movement.unit},
         {QStringLiteral("dj"), movement.unitPrice},
         {QStringLiteral("sl"), movement.quantity},
         {QStringLiteral("zje"), MovementTotal(movement.unitPrice, movement.quantity)->toVariant()},
         {QStringLiteral("bz"), movement.remark.trimmed()},
         {QStringLiteral("jtd"), in ? 1 : 0}});
    // Rounded before storing, so that binary noise does not build up over many movements.
    connection.execute(QStringLiteral("update [商品信息] set [库存数量]=:kcsl where [商品编号]=:spbh"),
                       {{QStringLiteral("kcsl"), rounded(now)}, {QStringLiteral("spbh"), code}});
    // The document and the new stock take effect together here; an exception earlier leaves the
    // transaction uncommitted.
    transaction.commit();
    return Saved::Stored;
}

} // namespace stock
