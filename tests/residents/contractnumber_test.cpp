/*
 * Checks how the next contract number follows from the numbers stored in [老人信息], using a fresh
 * database for each case.
 */
#include "residents/contractnumber.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

TEST(NextContractNumber, CountsOnFromTheLargestNumber)
{
    struct Case {
        QStringList stored;
        const char* expected;
    };
    // An empty table starts at 010001, while a stored 000005 simply gives 000006. Comparison is
    // numeric: 1000000 beats 999999, although it sorts first as text.
    const Case cases[] = {
        {{}, "010001"},
        {{"010001"}, "010002"},
        {{"010099", "010005"}, "010100"},
        {{"000005"}, "000006"},
        {{"000005", "000002"}, "000006"},
        {{"999999", "010001"}, "1000000"},
        {{"1000000", "999999"}, "1000001"},
    };
    for (const Case& k : cases) {
        TestDatabase t;
        for (const QString& number : k.stored)
            t.exec("insert into [老人信息] ([合同号]) values (:hth)", {{"hth", number}});
        EXPECT_EQ(NextContractNumber(t.connection), QString::fromUtf8(k.expected)) << k.stored.join(',').toStdString();
    }
}

} // namespace
