#pragma once

#include "platform/system/money.h"

#include <QLineEdit>

namespace ui {

// An amount field read and written as a value and shown "0.00": the text is
// put into that form when the operator leaves the field. An empty or partial
// text counts as 0. A field of prices may hold more places ("0.000").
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

} // namespace ui
