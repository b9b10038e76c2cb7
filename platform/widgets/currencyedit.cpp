#include "platform/widgets/currencyedit.h"

#include "platform/widgets/interaction.h"

#include <QRegularExpressionValidator>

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
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?\d{0,12}(\.\d{0,2})?)")), this));
    setText(last_.text());
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::textEdited);
    connect(this, &QLineEdit::editingFinished, this, &CurrencyEdit::reformat);
}

Money CurrencyEdit::money() const { return Money::fromVariant(text()); }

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
