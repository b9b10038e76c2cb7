/*
 * Pins the wording of AmountInCapitals(), which writes a double in Chinese capital numerals, as
 * money in mode 0 and as a plain number in mode 1. An accepted value gives text and no message; a
 * refused one gives an empty string and one message to the operator, caught by
 * ScriptedInteraction.
 */
#include "fees/capitals.h"
#include "tests/support/scripted_interaction.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(AmountInCapitals, ReadsAmountsAndNumbers)
{
    struct Case {
        int mode;
        double value;
        const char* expected;
    };
    // Zeros inside a number are read as a single 零, as in 10001, while trailing ones are silent,
    // as in 1400. A leading ten drops its 壹 (19 is 拾玖), but a ten after higher digits keeps it
    // (1010). 整 closes amounts without 角 or 分.
    const Case cases[] = {
        {0, 0, "零元整"},
        {0, 0.5, "伍角"},
        {0, 0.05, "伍分"},
        {0, 12.5, "拾贰元伍角"},
        {0, 10.05, "拾元零伍分"},
        {0, 101, "壹佰零壹元整"},
        {0, 1010, "壹仟零壹拾元整"},
        {0, 2350.4, "贰仟叁佰伍拾元肆角"},
        {0, 3000.07, "叁仟元零柒分"},
        {0, 10001, "壹万零壹元整"},
        {0, 11000, "壹万壹仟元整"},
        {0, 100000, "拾万元整"},
        {0, 100000123, "壹亿零壹佰贰拾叁元整"},
        {0, 100001000, "壹亿零壹仟元整"},
        {0, 110000000, "壹亿壹仟万元整"},
        {0, 123456789.12, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {0, -3, "负叁元整"},
        {0, 1400, "壹仟肆佰元整"},
        {0, 19, "拾玖元整"},
        {0, 100010000, "壹亿零壹万元整"},
        // Three decimals are rounded to two for money, read out for numbers.
        {0, 12.345, "拾贰元叁角伍分"},
        {0, 0.001, "零元整"},
        {1, 12.345, "拾贰点叁肆伍"},
        {1, 101, "壹佰零壹"},
        {1, 0.5, "零点伍"},
        {1, -1010.01, "负壹仟零壹拾点零壹"},
        // The sign belongs to the amount as written: nothing once rounded has none.
        {0, -0.004, "零元整"},
        {0, -0.005, "负壹分"},
        {1, -0.004, "负零点零零肆"},
        {0, 1e18, "壹佰亿亿元整"},
    };
    ScriptedInteraction operatorSees;
    for (const Case& c : cases)
        EXPECT_EQ(AmountInCapitals(c.mode, c.value), QString::fromUtf8(c.expected)) << c.mode << " " << c.value;
    EXPECT_TRUE(operatorSees.messages.isEmpty());
}

TEST(AmountInCapitals, RefusesAnUnknownMode)
{
    ScriptedInteraction operatorSees;
    EXPECT_EQ(AmountInCapitals(2, 12.5), QString());
    EXPECT_EQ(operatorSees.texts(), QStringList{QStringLiteral("参数错误：选择转换类型参数值错误！")});
}

TEST(AmountInCapitals, RefusesWhatItCannotWriteExactly)
{
    struct Case {
        int mode;
        double value;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e19 lies beyond 2^63, about 9.22e18, and -9223372036854775808.0 is exactly -2^63, whose
    // magnitude does not fit a signed 64-bit integer.
    const Case cases[] = {
        {0, std::numeric_limits<double>::quiet_NaN()},
        {1, std::numeric_limits<double>::quiet_NaN()},
        {0, infinity},
        {1, -infinity},
        {0, 1e19},
        {1, 1e19},
        {0, -9223372036854775808.0},
        {1, 1e300},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that messages from earlier cases do not count.
        ScriptedInteraction operatorSees;
        EXPECT_EQ(AmountInCapitals(c.mode, c.value), QString()) << c.mode << " " << c.value;
        EXPECT_EQ(operatorSees.texts(), QStringList{QStringLiteral("参数错误：转换数值超出范围！")}) << c.mode << " " << c.value;
    }
}

} // namespace
