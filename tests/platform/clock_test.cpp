/*
 * Fixes how stored texts are read as days and moments, and how the program's clock is held at a
 * set time. The parsing tests run through tables of cases in which an invalid QDate stands for a
 * text that must be refused. The moment cases also switch the time zone of the process, because
 * the first moment of a day depends on it.
 */
#include "platform/system/clock.h"

#include <QVariant>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Only yyyy-MM-dd with a real day passes: 2023-02-29 is refused because 2023 is not a leap year.
// Blanks around the text are ignored, a full valid time after the day is dropped, and a stored
// QDate comes back as it is.
TEST(ParseDate, StoredTextsAndWhatIsNotADate)
{
    struct Case {
        QVariant stored;
        QDate expected;
    };
    const Case cases[] = {
        {QStringLiteral("2024-05-17"), QDate(2024, 5, 17)},
        {QStringLiteral("2024-05-17 23:59:59"), QDate(2024, 5, 17)},
        {QStringLiteral(" 2010-01-31 "), QDate(2010, 1, 31)},
        {QStringLiteral("2023-02-29"), QDate()},
        {QStringLiteral("2024-13-01"), QDate()},
        {QStringLiteral("2024/05/17"), QDate()},
        {QStringLiteral("2024-05-1x"), QDate()},
        {QStringLiteral("2024-05-17x"), QDate()},
        // After the day's blank comes a time, or it is not a date.
        {QStringLiteral("2024-01-01 00:00:00"), QDate(2024, 1, 1)},
        {QStringLiteral("2024-01-01 24:00:00"), QDate()},
        {QStringLiteral("2024-01-01 23:60:00"), QDate()},
        {QStringLiteral("2024-01-01 23:59:60"), QDate()},
        {QStringLiteral("2024-01-01 garbage"), QDate()},
        {QStringLiteral("2024-01-01 08:30"), QDate()},
        {QStringLiteral("2024-01-01 08:30:00x"), QDate()},
        {QStringLiteral("2024-01-01 08-30-00"), QDate()},
        {QStringLiteral("2024-01-01 0a:30:00"), QDate()},
        {QStringLiteral("2024-01-01T08:30:00"), QDate()},
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
        {QVariant(QDate(2020, 2, 29)), QDate(2020, 2, 29)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(sys::parseDate(k.stored), k.expected) << k.stored.toString().toStdString();
}

// Runs with the local clock in a time zone, whatever the desktop's.
class LocalZone {
public:
    explicit LocalZone(const char* zone) : old_(qgetenv("TZ")), hadOld_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library take up the changed TZ.
        tzset();
    }
    // A TZ that was not set before is removed, not set to empty: on Linux an empty TZ means UTC,
    // while a missing one means the system's zone.
    ~LocalZone()
    {
        if (hadOld_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray old_;
    // Kept beside old_ because qgetenv returns an empty array both for a missing and for an empty
    // variable.
    bool hadOld_;
};

// A text without a time is read as the first moment that exists on that day: 1941-03-15 gives
// 01:00 in Shanghai but 00:00 in UTC. A time that is given, such as 08:30:15, is kept.
TEST(ParseDateTime, ADayIsItsFirstMoment)
{
    struct Case {
        const char* zone;
        const char* stored;
        QDate day; // invalid: not a moment
        QTime time;
    };
    // In Shanghai these days began at 01:00: the clocks skipped midnight.
    const Case cases[] = {
        {"Asia/Shanghai", "1941-03-15", QDate(1941, 3, 15), QTime(1, 0)},
        {"Asia/Shanghai", "1919-04-13", QDate(1919, 4, 13), QTime(1, 0)},
        {"Asia/Shanghai", "1940-06-01", QDate(1940, 6, 1), QTime(1, 0)},
        {"Asia/Shanghai", "1949-05-01", QDate(1949, 5, 1), QTime(1, 0)},
        {"Asia/Shanghai", "2024-05-17", QDate(2024, 5, 17), QTime(0, 0)},
        {"UTC", "1941-03-15", QDate(1941, 3, 15), QTime(0, 0)},
        {"Asia/Shanghai", "2024-05-17 08:30:15", QDate(2024, 5, 17), QTime(8, 30, 15)},
        {"Asia/Shanghai", "2024-05-17 24:00:00", QDate(), QTime()},
        {"Asia/Shanghai", "2024-02-30", QDate(), QTime()},
    };
    for (const Case& c : cases) {
        // Lives for one round, so the zone holds while the texts are read and is put back before
        // the next case.
        const LocalZone zone(c.zone);
        const QString stored = QString::fromLatin1(c.stored);
        const QDateTime read = sys::parseDateTime(stored);
        EXPECT_EQ(read.isValid(), c.day.isValid()) << c.zone << " " << c.stored;
        EXPECT_EQ(sys::parseDate(stored), c.day) << c.zone << " " << c.stored;
        // A refused text has no day or time to compare.
        if (c.day.isValid()) {
            EXPECT_EQ(read.date(), c.day) << c.zone << " " << c.stored;
            EXPECT_EQ(read.time(), c.time) << c.zone << " " << c.stored;
        }
    }
}

TEST(Clock, FixedNowIsTodayUntilReleased)
{
    sys::setFixedNow(QDateTime(QDate(2024, 5, 17), QTime(8, 30)));
    EXPECT_EQ(sys::today(), QDate(2024, 5, 17));
    EXPECT_EQ(sys::dateTimeText(sys::now()), "2024-05-17 08:30:00");
    // An invalid QDateTime releases the clock; without this, later tests in the process would
    // still get 17 May 2024.
    sys::setFixedNow(QDateTime());
    EXPECT_EQ(sys::today(), QDate::currentDate());
}

} // namespace
