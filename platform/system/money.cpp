#include "platform/system/money.h"

#include <cmath>

Money Money::fromDouble(double value)
{
    return Money::fromCents(qint64(std::llround(value * 100.0)));
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const double d = value.toString().trimmed().isEmpty() ? 0.0 : value.toDouble(&ok);
    return ok ? fromDouble(d) : Money();
}

QString Money::text() const
{
    const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
    return QStringLiteral("%1%2.%3")
        .arg(cents_ < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
