#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// An amount of yuan held in whole cents, so sums and truncations are exact.
// Stored in the database as REAL with two decimals, shown as "0.00".
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    static constexpr Money fromYuan(qint64 yuan) { return Money(yuan * 100); }
    // Nearest cent of a stored or typed value (half away from zero).
    static Money fromDouble(double value);
    // Null and '' are zero; unreadable text is zero.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return double(cents_) / 100.0; }
    QVariant toVariant() const { return toDouble(); }
    QString text() const; // "1234.50", "-3.00"

    // Whole yuan towards zero.
    constexpr Money truncatedToYuan() const { return Money(cents_ / 100 * 100); }

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    Money& operator+=(Money o) { cents_ += o.cents_; return *this; }
    Money& operator-=(Money o) { cents_ -= o.cents_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return cents_ == 0; }

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};
