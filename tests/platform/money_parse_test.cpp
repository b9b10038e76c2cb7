#include "platform/system/money.h"
#include "platform/widgets/currencyedit.h"
#include "tests/support/scripted_interaction.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(MoneyParse, TakesPlainDecimalsWithinTheLimitOnly)
{
    struct Case {
        const char* text;
        Money::Parse expected;
        qint64 cents;
    };
    const Case cases[] = {
        {"12", Money::Parse::Ok, 1200},
        {" -3.5 ", Money::Parse::Ok, -350},
        {".5", Money::Parse::Ok, 50},
        {"+7.", Money::Parse::Ok, 700},
        {"0.005", Money::Parse::Ok, 1},
        {"-0.004", Money::Parse::Ok, 0},
        {"1000000000000", Money::Parse::Ok, 100000000000000},
        {"-1000000000000.00", Money::Parse::Ok, -100000000000000},
        {"000000000000000012.25", Money::Parse::Ok, 1225},
        {"1000000000000.01", Money::Parse::OutOfRange, 0},
        {"99999999999999999", Money::Parse::OutOfRange, 0},
        {"-99999999999999999999999", Money::Parse::OutOfRange, 0},
        {"1e20", Money::Parse::NotANumber, 0},
        {"nan", Money::Parse::NotANumber, 0},
        {"inf", Money::Parse::NotANumber, 0},
        {"-inf", Money::Parse::NotANumber, 0},
        {"0x10", Money::Parse::NotANumber, 0},
        {"12a", Money::Parse::NotANumber, 0},
        {".", Money::Parse::NotANumber, 0},
        {"", Money::Parse::NotANumber, 0},
    };
    for (const Case& c : cases) {
        Money amount = Money::fromCents(-1);
        EXPECT_EQ(Money::parse(QString::fromLatin1(c.text), &amount), c.expected) << c.text;
        if (c.expected == Money::Parse::Ok) {
            EXPECT_EQ(amount.cents(), c.cents) << c.text;
        }
    }
}

TEST(MoneyParse, StoredValuesBeyondTheLimitAreNeverTakenForTheLimit)
{
    // Read exactly, and known to be out of range.
    EXPECT_EQ(Money::fromDouble(1000000000499.99).cents(), 100000000049999);
    EXPECT_FALSE(Money::fromDouble(1000000000499.99).inRange());
    EXPECT_EQ(Money::fromVariant(-1000000000000.01).cents(), -100000000000001);
    EXPECT_TRUE(Money::fromDouble(1000000000000.00).inRange());
    EXPECT_TRUE(Money::fromDouble(-1000000000000.00).inRange());
    // Never wrapped around, and never back inside the range.
    for (double far : {1e20, -1e300, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        const Money held = Money::fromDouble(far);
        EXPECT_FALSE(held.inRange()) << far;
        EXPECT_EQ(held > Money(), far > 0) << far;
    }
    EXPECT_EQ(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), Money());
    EXPECT_EQ(Money::fromVariant(QStringLiteral("1e20")), Money());
    EXPECT_EQ(Money::fromVariant(QStringLiteral("99999999999999999")), Money());
}

TEST(WidgetsCurrencyEdit, ASaveCheckRefusesTheFirstFieldThatHoldsNoAmount)
{
    ScriptedInteraction script;
    ui::CurrencyEdit good;
    ui::CurrencyEdit empty;
    ui::CurrencyEdit bad;
    good.setText(QStringLiteral("12.50"));
    empty.setText(QString());
    EXPECT_TRUE(ui::CheckAmounts({&good, &empty, &bad}));
    bad.setText(QStringLiteral("1e20"));
    EXPECT_EQ(bad.money(), Money());
    EXPECT_FALSE(ui::CheckAmounts({&good, &empty, &bad}));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("当前输入内容不是金额，请重新输入！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
}

} // namespace
