#include "platform/widgets/dateedit.h"

#include "platform/system/clock.h"

#include <QAction>
#include <QCalendarWidget>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace ui {

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent), calendar_(new QCalendarWidget(this))
{
    // Digits and dashes only; whether they make a date is the caller's check.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), this));
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
        setDate(picked);
        calendar_->hide();
        setFocus(Qt::PopupFocusReason);
    });
    QAction* button = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    const QString t = text().trimmed();
    return t.size() == 10 ? sys::parseDate(t) : QDate();
}

void DateEdit::setDate(const QDate& date) { setText(date.isValid() ? sys::dateText(date) : QString()); }

void DateEdit::showCalendar()
{
    calendar_->setSelectedDate(isValid() ? date() : sys::today());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

} // namespace ui
