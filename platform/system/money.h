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
    // The largest amount, in yuan, an input takes: far above any care-home
    // amount, far inside what the cents can hold.
    static constexpr qint64 kLimitYuan = 1'000'000'000'000;

    enum class Parse { Ok, NotANumber, OutOfRange };
    // A typed amount: a plain decimal number ("12", "-3.5", ".5"), blanks around
    // it allowed, rounded to the nearest cent (half away from zero). Exponents,
    // "nan", "inf" and other text are not numbers; beyond ±kLimitYuan is out of
    // range. `amount` is set only for Ok.
    static Parse parse(const QString& text, Money* amount = nullptr);

    // Nearest cent of a stored or computed value (half away from zero), never
    // held at the limit: a value beyond it stays beyond it, so inRange() tells.
    // Not a number is zero; past a thousand times the limit (or infinite) the
    // value is held there, still out of range.
    static Money fromDouble(double value);
    // Null and '' are zero; unreadable text is zero; text is read as parse() reads it.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 cents() const { return cents_; }
    // Within ±kLimitYuan: an amount the program takes and stores.
    constexpr bool inRange() const { return cents_ >= -kLimitYuan * 100 && cents_ <= kLimitYuan * 100; }
    double toDouble() const { return double(cents_) / 100.0; }
    QVariant toVariant() const { return toDouble(); }
    QString text() const; // "1234.50", "-3.00"

    // Whole yuan towards zero.
    constexpr Money truncatedToYuan() const { return Money(cents_ / 100 * 100); }

    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money operator-() const { return Money(-cents_); }
    Money& operator+=(Money o)
    {
        cents_ += o.cents_;
        return *this;
    }
    Money& operator-=(Money o)
    {
        cents_ -= o.cents_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return cents_ == 0; }

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};
