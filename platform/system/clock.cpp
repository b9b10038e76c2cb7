#include "platform/system/clock.h"

#include <QVariant>

namespace sys {
namespace {
QDateTime fixed;
}

QDate today() { return now().date(); }

QDateTime now()
{
    if (fixed.isValid())
        return fixed;
    return QDateTime::currentDateTime();
}

void setFixedNow(const QDateTime& moment) { fixed = moment; }

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString dateTimeText(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDate parseDate(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // Read "yyyy-mm-dd" by hand: the fee rules parse thousands of stored dates.
    const QString text = value.toString().trimmed();
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    auto digits = [&text](int from, int count, bool* ok) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                *ok = false;
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    bool ok = true;
    const int y = digits(0, 4, &ok);
    const int m = digits(5, 2, &ok);
    const int d = digits(8, 2, &ok);
    if (!ok)
        return {};
    // A day with a time is a date only when the time is one: " hh:nn:ss".
    if (text.size() > 10) {
        if (text.size() != 19 || text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':')
            || text.at(16) != QLatin1Char(':'))
            return {};
        const int h = digits(11, 2, &ok);
        const int n = digits(14, 2, &ok);
        const int sec = digits(17, 2, &ok);
        if (!ok || !QTime::isValid(h, n, sec))
            return {};
    }
    return QDate(y, m, d); // invalid for a day that does not exist
}

QDateTime parseDateTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    if (text.size() == 10) {
        const QDate d = parseDate(text);
        // Its first moment: where local midnight did not exist, the day begins later.
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace sys
