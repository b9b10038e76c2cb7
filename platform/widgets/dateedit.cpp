/*
 * Turns a plain line edit into a date field whose text is the only store of the value. date()
 * parses that text at each call and setDate() writes it; a day clicked in the calendar goes
 * through setDate() too, so textChanged() reports picked and typed dates alike. The calendar is
 * created by the first calendar() call and reused afterwards.
 */
#include "platform/widgets/dateedit.h"

#include "platform/system/clock.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace ui {

namespace {

// The button's arrow, decoded once for every date field of the program.
QIcon arrowIcon(const QStyle* style)
{
    static QIcon* icon = nullptr;
    if (!icon) {
        icon = new QIcon(style->standardIcon(QStyle::SP_ArrowDown));
        QObject::connect(qApp, &QObject::destroyed, [] {
            delete icon;
            icon = nullptr;
        });
    }
    return *icon;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Digits and dashes only; whether they make a date is the caller's check.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]{0,10}")), this));
    QAction* button = addAction(arrowIcon(style()), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, &DateEdit::showCalendar);
}

QCalendarWidget* DateEdit::calendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        // The popup flag makes the calendar a window of its own, while the field stays its parent
        // and deletes it.
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
            setDate(picked);
            calendar_->hide();
            setFocus(Qt::PopupFocusReason);
        });
    }
    return calendar_;
}

QDate DateEdit::date() const
{
    const QString t = text().trimmed();
    // A half-typed "2024-1-5" has 8 characters and gives an invalid date without being parsed.
    return t.size() == 10 ? sys::parseDate(t) : QDate();
}

void DateEdit::setDate(const QDate& date) { setText(date.isValid() ? sys::dateText(date) : QString()); }

void DateEdit::showCalendar()
{
    QCalendarWidget* popup = calendar();
    // Selecting a date from code emits no clicked(), so opening the calendar leaves the text as it
    // was.
    popup->setSelectedDate(isValid() ? date() : sys::today());
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

} // namespace ui
