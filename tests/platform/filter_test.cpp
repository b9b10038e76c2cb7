/*
 * Checks how filters compare numbers of different types, where converting everything to double
 * would give wrong answers. A table pairs one stored value with a filter and the expected result,
 * and each pair runs through both ways of evaluating a filter, which must agree.
 */
#include "platform/db/filter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using db::Filter;

namespace {

TEST(FilterNumbers, CompareByExactValueAndNaNMatchesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const qlonglong biggest = std::numeric_limits<qlonglong>::max();
    // A double holds 2^63 exactly, while the largest signed integer is one less and would round up
    // to it on conversion. Comparing as doubles would call them equal.
    const double twoTo63 = 9223372036854775808.0;
    struct Case {
        const char* what;
        QVariant stored;
        Filter filter;
        bool matches;
    };
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; converted, it
    // becomes ...992 and would equal its neighbour. NaN is unordered, so "at least" and "at most"
    // both fail, and joining them with || stays false. An implementation that derives "at least"
    // by negating "less than" would break those cases.
    const Case cases[] = {
        {"integers beyond a double's digits", qlonglong(9007199254740993), Filter::equals("n", qlonglong(9007199254740992)),
         false},
        {"the same integer", qlonglong(9007199254740993), Filter::equals("n", qlonglong(9007199254740993)), true},
        {"a wide integer above its neighbour", qlonglong(9007199254740993),
         Filter::atLeast("n", qlonglong(9007199254740992)) && Filter::atMost("n", qlonglong(9007199254740992)), false},
        {"2^63 is not the largest integer", biggest, Filter::equals("n", twoTo63), false},
        {"the largest integer lies below 2^63", biggest, Filter::atMost("n", twoTo63), true},
        {"nor above it", biggest, Filter::atLeast("n", twoTo63), false},
        {"an unsigned integer beyond every signed one", qulonglong(std::numeric_limits<qulonglong>::max()),
         Filter::atLeast("n", biggest), true},
        {"a negative integer below every unsigned one", qlonglong(-1), Filter::atMost("n", qulonglong(0)), true},
        {"an integer and a double of one value", qlonglong(3), Filter::equals("n", 3.0), true},
        {"an integer below a double just above it", qlonglong(3), Filter::atMost("n", 3.5), true},
        {"a negative integer above a double just below it", qlonglong(-3), Filter::atLeast("n", -3.5), true},
        {"a double between integers", 2.5, Filter::atLeast("n", 2) && Filter::atMost("n", 3), true},
        {"a whole double and an integer", 9007199254740992.0, Filter::equals("n", qlonglong(9007199254740993)), false},
        {"an int and a long long", 7, Filter::equals("n", qlonglong(7)), true},
        {"yes and one", true, Filter::equals("n", 1), true},
        {"NaN stored, equals a number", nan, Filter::equals("n", 0), false},
        {"NaN stored, equals NaN", nan, Filter::equals("n", nan), false},
        {"NaN stored, in a range", nan, Filter::atLeast("n", -1e308) || Filter::atMost("n", 1e308), false},
        {"NaN stored, against an integer range", nan, Filter::atLeast("n", qlonglong(0)) || Filter::atMost("n", 0), false},
        {"a number equals NaN", 5.0, Filter::equals("n", nan), false},
        {"an integer equals NaN", qlonglong(5), Filter::equals("n", nan), false},
        {"a number at least NaN", 5.0, Filter::atLeast("n", nan), false},
        {"an integer at most NaN", qlonglong(5), Filter::atMost("n", nan), false},
        {"infinity above every integer", std::numeric_limits<double>::infinity(), Filter::atLeast("n", biggest), true},
    };
    for (const Case& c : cases) {
        // The first way looks the field up by name for the row.
        EXPECT_EQ(c.filter.matches([&](const QString&) { return c.stored; }), c.matches) << c.what;
        // The second way turns names into column numbers once and then reads a row as an array of
        // values. Here every name maps to column 0, so the address of the single stored value
        // serves as a row.
        const Filter::RowMatcher bound = c.filter.bind([](const QString&) { return 0; });
        EXPECT_EQ(bound(&c.stored), c.matches) << c.what;
    }
}

} // namespace
