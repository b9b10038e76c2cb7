/*
 * Keeps an amount field's text and its last announced value in step. Each change of text, typed or
 * set, runs through textEdited(), which works out the value again and signals only a real
 * difference; leaving the field runs reformat(), which rewrites the text from that value. Amounts
 * with two places are handled as Money, others as rounded doubles. CheckAmounts() looks at the raw
 * text, since value() alone cannot tell a bad text from zero.
 */
#include "platform/widgets/currencyedit.h"

#include "platform/widgets/interaction.h"

#include <QRegularExpressionValidator>
#include <cmath>

namespace ui {

QString AmountProblem(const QString& text)
{
    switch (Money::parse(text)) {
    case Money::Parse::Ok:
        return {};
    case Money::Parse::NotANumber:
        return QStringLiteral("当前输入内容不是金额，请重新输入！");
    case Money::Parse::OutOfRange:
        break;
    }
    return QStringLiteral("金额超出范围：绝对值不能超过 %1 元，请重新输入！")
        .arg(Money::fromYuan(Money::kLimitYuan).text());
}

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDecimals(2);
    // textChanged also fires for setText(), so setValue() and setMoney() reach valueChanged the
    // same way as typing does.
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::textEdited);
    connect(this, &QLineEdit::editingFinished, this, &CurrencyEdit::reformat);
}

void CurrencyEdit::setDecimals(int places)
{
    decimals_ = places;
    // Twelve whole digits keep typed amounts below kLimitYuan. Text set by the program does not
    // pass through the validator.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(-?\d{0,12}(\.\d{0,%1})?)").arg(places)), this));
    // Writes the held value in the new form. Going from three places to two turns 1.234 into
    // "1.23", which counts as a change and is signalled.
    setText(formatted(last_));
}

double CurrencyEdit::value() const
{
    // Text that is no amount takes this path too and comes out as 0.
    if (decimals_ == 2 || Money::parse(text()) != Money::Parse::Ok)
        return money().toDouble();
    bool ok = false;
    const double typed = text().trimmed().toDouble(&ok);
    const double scale = std::pow(10.0, decimals_);
    // Rounds to the field's own places: with three, "1.2344" gives 1.234.
    return ok ? std::round(typed * scale) / scale : 0.0;
}

Money CurrencyEdit::money() const { return Money::fromVariant(text()); }

void CurrencyEdit::setValue(double value) { setText(formatted(value)); }

void CurrencyEdit::setMoney(Money amount) { setText(amount.text()); }

QString CurrencyEdit::problem() const { return text().trimmed().isEmpty() ? QString() : AmountProblem(text()); }

bool CheckAmounts(std::initializer_list<CurrencyEdit*> fields)
{
    for (CurrencyEdit* field : fields) {
        const QString problem = field->problem();
        if (problem.isEmpty())
            continue;
        showWarning(problem);
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

QString CurrencyEdit::formatted(double value) const
{
    return decimals_ == 2 ? Money::fromDouble(value).text() : QString::number(value, 'f', decimals_);
}

void CurrencyEdit::textEdited(const QString&)
{
    const double now = value();
    // "1.5" and "1.50" are the same value, so the rewriting done by reformat() sends no second
    // signal.
    if (now == last_)
        return;
    last_ = now;
    emit valueChanged(now);
}

void CurrencyEdit::reformat()
{
    // setText() moves the cursor and clears the undo history, so text already in form is left
    // alone.
    if (text() != formatted(last_))
        setText(formatted(last_));
}

} // namespace ui
