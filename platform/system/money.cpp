/*
 * Turns text, doubles and variants into whole cents and cents back into text. Text is taken apart
 * as digits and so stays exact, while stored numbers go through fromDouble() and are rounded to
 * the nearest cent. fromVariant() picks between the two by the type of the value.
 */
#include "platform/system/money.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kLimitCents = Money::kLimitYuan * 100;

} // namespace

Money::Parse Money::parse(const QString& text, Money* amount)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?)(\d*)(?:\.(\d*))?\s*$)"));
    const QRegularExpressionMatch m = number.match(text);
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    // The pattern lets every part be absent, so "", "-" and "." match it and are turned away here
    // for want of a digit.
    if (!m.hasMatch() || (whole.isEmpty() && fraction.isEmpty()))
        return Parse::NotANumber;
    // Digit by digit, so that no amount passes through a double or overflows.
    qsizetype first = 0;
    while (first < whole.size() && whole.at(first) == QLatin1Char('0'))
        ++first;
    // The limit itself has 13 digits. Stopping longer numbers here keeps the multiplication by 100
    // within 64 bits; leading zeros do not count.
    if (whole.size() - first > 13)
        return Parse::OutOfRange;
    qint64 cents = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    // Padded to three digits, two for the cents and one to round by: "5" becomes "500", so 50
    // cents, and "995" becomes 99 + 1, a full yuan carried into the total.
    const QString digits = (fraction + QStringLiteral("000")).left(3);
    cents += digits.left(2).toLongLong() + (digits.at(2) >= QLatin1Char('5') ? 1 : 0);
    // Tested after rounding: a fraction of .004 on top of the limit still passes, .005 does not.
    if (cents > kLimitCents)
        return Parse::OutOfRange;
    if (amount)
        *amount = fromCents(m.captured(1) == QLatin1String("-") ? -cents : cents);
    return Parse::Ok;
}

Money Money::fromDouble(double value)
{
    if (std::isnan(value))
        return {};
    // Far enough out to be reported as out of range, near enough that sums never overflow.
    constexpr double kFarCents = double(kLimitCents) * 1000.0;
    // Clamping comes before llround(), whose result is unspecified for values outside its range.
    // The bound is 1e17 cents, against about 9.2e18 that 64 bits hold.
    const double cents = std::clamp(value * 100.0, -kFarCents, kFarCents);
    return Money::fromCents(qint64(std::llround(cents)));
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        Money amount;
        // Text beyond the limit also becomes zero here, unlike a number beyond it, which stays out
        // of range.
        return parse(value.toString(), &amount) == Parse::Ok ? amount : Money();
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? fromDouble(d) : Money();
}

QString Money::text() const
{
    // The sign is set apart because -50 / 100 is 0 and would lose it; this way -50 cents reads
    // "-0.50".
    const qint64 magnitude = cents_ < 0 ? -cents_ : cents_;
    return QStringLiteral("%1%2.%3")
        .arg(cents_ < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
