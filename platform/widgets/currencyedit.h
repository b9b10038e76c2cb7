#pragma once

#include "platform/system/money.h"

#include <QLineEdit>

namespace ui {

// An amount field read and written as a value and shown "0.00": the text is
// put into that form when the operator leaves the field. An empty or partial
// text counts as 0.
class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    double value() const { return money().toDouble(); }
    Money money() const;
    void setValue(double value) { setMoney(Money::fromDouble(value)); }
    void setMoney(Money amount);

signals:
    // Whenever the amount the field holds changes, typed or set.
    void valueChanged(double value);

private:
    void textEdited(const QString& text);
    void reformat();

    Money last_;
};

} // namespace ui
