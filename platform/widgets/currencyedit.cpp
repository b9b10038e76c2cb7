#include "platform/widgets/currencyedit.h"

#include <QRegularExpressionValidator>

namespace ui {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?\d{0,12}(\.\d{0,2})?)")), this));
    setText(last_.text());
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::textEdited);
    connect(this, &QLineEdit::editingFinished, this, &CurrencyEdit::reformat);
}

Money CurrencyEdit::money() const { return Money::fromVariant(text()); }

void CurrencyEdit::setMoney(Money amount) { setText(amount.text()); }

void CurrencyEdit::textEdited(const QString&)
{
    const Money now = money();
    if (now == last_)
        return;
    last_ = now;
    emit valueChanged(now.toDouble());
}

void CurrencyEdit::reformat()
{
    if (text() != last_.text())
        setText(last_.text());
}

} // namespace ui
