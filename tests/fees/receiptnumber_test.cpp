/*
 * Checks how receipt numbers are issued: six digits for the date, then four digits that start at
 * 0001 for each day. NextReceiptNumber registers the number it returns, so the next call moves on.
 * registerNumber writes to the same table directly, to set up a day that already has numbers.
 */
#include "fees/receiptnumber.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 3, 15);

void registerNumber(TestDatabase& t, const QString& day, const QString& number)
{
    t.exec("insert into [缴费单号] ([日期],[缴费单号]) values(:rq,:jfdh)", {{"rq", day}, {"jfdh", number}});
}

TEST(NextReceiptNumber, CountsWithinTheDayAndRegistersEachNumber)
{
    TestDatabase t;
    EXPECT_EQ(NextReceiptNumber(t.connection, kDay), "2403150001");
    EXPECT_EQ(NextReceiptNumber(t.connection, kDay), "2403150002");
    // Another day starts again, whatever the other days hold.
    EXPECT_EQ(NextReceiptNumber(t.connection, kDay.addDays(-1)), "2403140001");
    EXPECT_EQ(NextReceiptNumber(t.connection, kDay), "2403150003");
    // Three numbers for 15 March and one for 14 March, one row for each number issued.
    EXPECT_EQ(t.count("[缴费单号]"), 4);
    EXPECT_EQ(t.scalar("select count(*) from [缴费单号] where [日期]='2024-03-15' and [缴费单号]='2403150003'").toInt(), 1);
}

TEST(NextReceiptNumber, FollowsTheHighestRunningNumberOfTheDay)
{
    struct Case {
        QStringList registered;
        const char* expected;
    };
    // In the second case the highest number is stored first: counting rows would lead to 0003 and
    // following the last insert to 0008, but 0100 leads to 0101.
    const Case cases[] = {
        {{"2403150099"}, "2403150100"},
        {{"2403150100", "2403150007"}, "2403150101"},
        {{"2403159998"}, "2403159999"},
    };
    for (const Case& c : cases) {
        TestDatabase t;
        for (const QString& number : c.registered)
            registerNumber(t, "2024-03-15", number);
        EXPECT_EQ(NextReceiptNumber(t.connection, kDay), QString::fromUtf8(c.expected));
    }
}

TEST(NextReceiptNumber, RefusesANumberPast9999)
{
    TestDatabase t;
    registerNumber(t, "2024-03-15", "2403159999");
    try {
        NextReceiptNumber(t.connection, kDay);
        FAIL() << "a tenth thousand number was issued";
    } catch (const ReceiptNumbersUsedUp& e) {
        EXPECT_EQ(e.message(), QStringLiteral("今日缴费单号已用完！"));
    }
    // The refused call registered nothing; the one row is the 9999 put in above.
    EXPECT_EQ(t.count("[缴费单号]"), 1);
    // The next day is not affected.
    EXPECT_EQ(NextReceiptNumber(t.connection, kDay.addDays(1)), "2403160001");
}

TEST(NextReceiptNumber, AMalformedRegisterStopsWithoutANumber)
{
    TestDatabase t;
    registerNumber(t, "2024-03-15", "240315abcd");
    // The call throws and does not fall back to 0001, although no readable number is registered
    // for the day.
    EXPECT_THROW(NextReceiptNumber(t.connection, kDay), db::DbError);
    EXPECT_EQ(t.count("[缴费单号]"), 1);
}

} // namespace
