#include "platform/widgets/currencyedit.h"

#include <QRegularExpressionValidator>
#include <cmath>

namespace ui {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(2);
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::textEdited);
    connect(this, &QLineEdit::editingFinished, this, &CurrencyEdit::reformat);
}

void CurrencyEdit::setDecimals(int places)
{
    decimals_ = places;
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(-?\d{0,12}(\.\d{0,%1})?)").arg(places)), this));
    setText(formatted(last_));
}

double CurrencyEdit::value() const
{
    if (decimals_ == 2)
        return money().toDouble();
    bool ok = false;
    const double typed = text().trimmed().toDouble(&ok);
    const double scale = std::pow(10.0, decimals_);
    return ok ? std::round(typed * scale) / scale : 0.0;
}

Money CurrencyEdit::money() const { return Money::fromVariant(text()); }

void CurrencyEdit::setValue(double value) { setText(formatted(value)); }

void CurrencyEdit::setMoney(Money amount) { setText(amount.text()); }

QString CurrencyEdit::formatted(double value) const
{
    return decimals_ == 2 ? Money::fromDouble(value).text() : QString::number(value, 'f', decimals_);
}

void CurrencyEdit::textEdited(const QString&)
{
    const double now = value();
    if (now == last_)
        return;
    last_ = now;
    emit valueChanged(now);
}

void CurrencyEdit::reformat()
{
    if (text() != formatted(last_))
        setText(formatted(last_));
}

} // namespace ui
