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
// with CheckAmounts(). A field of prices may hold more places ("0.000").
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    // Places after the point, 2 unless set; money() is exact only with 2.
    void setDecimals(int places);
    int decimals() const { return decimals_; }

    double value() const;
    Money money() const;
    void setValue(double value);
    void setMoney(Money amount);
    // AmountProblem() of the text; an empty field is 0 and fine.
    QString problem() const;

signals:
    // Whenever the amount the field holds changes, typed or set.
    void valueChanged(double value);

private:
    QString formatted(double value) const;
    void textEdited(const QString& text);
    void reformat();

    int decimals_ = 2;
    double last_ = 0;
};

// Shows the problem of the first field whose text is no amount and puts the
// focus there; true when every field holds a good amount.
bool CheckAmounts(std::initializer_list<CurrencyEdit*> fields);

} // namespace ui
