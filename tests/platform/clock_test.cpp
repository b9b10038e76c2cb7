#include "platform/system/clock.h"

#include <QVariant>
#include <gtest/gtest.h>

namespace {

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
        {QStringLiteral(""), QDate()},
        {QVariant(), QDate()},
        {QVariant(QDate(2020, 2, 29)), QDate(2020, 2, 29)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(sys::parseDate(k.stored), k.expected) << k.stored.toString().toStdString();
}

TEST(Clock, FixedNowIsTodayUntilReleased)
{
    sys::setFixedNow(QDateTime(QDate(2024, 5, 17), QTime(8, 30)));
    EXPECT_EQ(sys::today(), QDate(2024, 5, 17));
    EXPECT_EQ(sys::dateTimeText(sys::now()), "2024-05-17 08:30:00");
    sys::setFixedNow(QDateTime());
    EXPECT_EQ(sys::today(), QDate::currentDate());
}

} // namespace
