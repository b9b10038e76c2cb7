#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace ui {

// A date field read and written as "yyyy-mm-dd" text, empty allowed, with a
// calendar behind its button. text()/setText() and textChanged() are the
// line edit's own; what the operator typed is checked by the caller (isValid()).
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // Invalid when the text is empty or not a real "yyyy-mm-dd" date.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    bool isValid() const { return date().isValid(); }

    // Opens the calendar on the field's date, or on today when it has none.
    void showCalendar();
    // Made when first asked for: most date fields never open theirs.
    QCalendarWidget* calendar();

private:
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace ui
