/*
 * Drives the date and currency fields by setters, typed keys and the calendar, and checks their
 * text, value and signals. The date field keeps whatever text it gets and only tells whether it is
 * a date, while the currency field refuses keys that do not fit an amount.
 */
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>

using ui::CurrencyEdit;
using ui::DateEdit;

namespace {

// Types the text key by key, as the operator would.
void type(QWidget* w, const QString& text)
{
    // Key code 0 is enough, as a line edit inserts the event's text. Typing matters here because
    // setText on a line edit does not ask the validator.
    for (const QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &key);
    }
}

} // namespace

TEST(WidgetsDateEdit, ReadAndWrittenAsText)
{
    DateEdit edit;
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_FALSE(edit.date().isValid());
    edit.setText("2024-02-29");
    EXPECT_EQ(edit.text(), "2024-02-29");
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));
    EXPECT_TRUE(edit.isValid());
    edit.setDate(QDate(2023, 1, 5));
    EXPECT_EQ(edit.text(), "2023-01-05");
    // An invalid date is how the field is emptied from code.
    edit.setDate(QDate());
    EXPECT_EQ(edit.text(), "");
    EXPECT_TRUE(edit.isEmpty());
}

TEST(WidgetsDateEdit, TypedTextThatIsNoDateIsReportedInvalid)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // 2023 is no leap year, so February 29 fails. The form is strict: one-digit months and missing
    // dashes fail too, and so does an empty text.
    const Case cases[] = {{"2023-02-29", false}, {"2023-2-3", false}, {"2023-13-01", false},
                          {"20230201", false},   {"", false},         {"2023-12-31", true}};
    DateEdit edit;
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.isValid(), c.valid) << c.text;
        EXPECT_EQ(edit.text(), c.text); // kept as typed for the caller to report
    }
}

TEST(WidgetsDateEdit, SignalsChangesAndTakesTheCalendarsPick)
{
    // Fixes today for the whole program, so it is taken back at the end of the test.
    sys::setFixedNow(QDateTime(QDate(2024, 5, 17), QTime(9, 0)));
    DateEdit edit;
    int changed = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&] { ++changed; });
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 5, 17)); // empty field: today
    emit edit.calendar()->clicked(QDate(2024, 5, 3));
    EXPECT_EQ(edit.text(), "2024-05-03");
    EXPECT_FALSE(edit.calendar()->isVisible());
    // The pick arrives as one change of text, not as a clearing followed by a new date.
    EXPECT_EQ(changed, 1);
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2024, 5, 3));
    edit.calendar()->hide();
    sys::setFixedNow(QDateTime());
}

TEST(WidgetsCurrencyEdit, ReadAndWrittenAsValueShownWithTwoDecimals)
{
    CurrencyEdit edit;
    EXPECT_EQ(edit.text(), "0.00");
    EXPECT_DOUBLE_EQ(edit.value(), 0.0);
    // 0.125 is exact in binary, so its 0.13 shows that a half cent is rounded away from zero and
    // not to the even 0.12.
    const struct {
        double value;
        const char* shown;
    } cases[] = {{1500, "1500.00"}, {20.5, "20.50"}, {-3, "-3.00"}, {0.125, "0.13"}, {0, "0.00"}};
    for (const auto& c : cases) {
        edit.setValue(c.value);
        EXPECT_EQ(edit.text(), c.shown) << c.value;
    }
    edit.setValue(88.8);
    EXPECT_EQ(edit.money(), Money::fromCents(8880));
}

TEST(WidgetsCurrencyEdit, TypedTextIsTakenAsTheValueAndTidiedOnLeaving)
{
    CurrencyEdit edit;
    QList<double> changed;
    QObject::connect(&edit, &CurrencyEdit::valueChanged, [&](double v) { changed.append(v); });
    edit.clear();
    EXPECT_DOUBLE_EQ(edit.value(), 0.0); // empty counts as 0, no change
    EXPECT_EQ(changed.size(), 0);
    type(&edit, "12.5");
    EXPECT_DOUBLE_EQ(edit.value(), 12.5);
    EXPECT_EQ(changed.size(), 3); // "1", "12", "12.5"; "12." is the same 12
    EXPECT_DOUBLE_EQ(changed.last(), 12.5);
    // Emitted by hand in place of leaving the field. Only the text is tidied, from 12.5 to 12.50;
    // the value is the same, so no further signal comes.
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), "12.50");
    EXPECT_EQ(changed.size(), 3);
    edit.setValue(7);
    // A value set from code is signalled just like a typed one.
    EXPECT_EQ(changed.size(), 4);
}

TEST(WidgetsCurrencyEdit, RefusesLettersAndAThirdDecimal)
{
    CurrencyEdit edit;
    edit.clear();
    type(&edit, "abc");
    EXPECT_EQ(edit.text(), "");
    type(&edit, "3.145");
    // The last key is refused, not rounded in.
    EXPECT_EQ(edit.text(), "3.14");
}
