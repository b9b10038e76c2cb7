#pragma once

#include "platform/system/money.h"

#include <QLineEdit>
#include <initializer_list>

namespace ui {

// What is wrong with a typed amount, for the operator: not a number, or beyond
// what the system takes; empty when it is a good amount.
QString AmountProblem(const QString& text);

// An amount field read and written as a value and shown "0.00": the text is
// put into that form when the operator leaves the field. An empty or partial
// text counts as 0; so does a text that is no amount, which a save refuses
// with CheckAmounts().
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    double value() const { return money().toDouble(); }
    Money money() const;
    void setValue(double value) { setMoney(Money::fromDouble(value)); }
    void setMoney(Money amount);
    // AmountProblem() of the text; an empty field is 0 and fine.
    QString problem() const;

signals:
    // Whenever the amount the field holds changes, typed or set.
    void valueChanged(double value);

private:
    void textEdited(const QString& text);
    void reformat();

    Money last_;
};

// Shows the problem of the first field whose text is no amount and puts the
// focus there; true when every field holds a good amount.
bool CheckAmounts(std::initializer_list<CurrencyEdit*> fields);

} // namespace ui
