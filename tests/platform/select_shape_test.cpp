/*
 * Runs SQL texts through db::editableTable and db::withRowid. The first returns the one table
 * whose rows a select shows unchanged, or an empty string if an expression, alias, grouping, join
 * or second table stands in the way. The second takes a select and that table name and puts the
 * table's rowid before the columns.
 */
#include "platform/db/select_shape.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    const char* sql;
    const char* table; // empty: the rows cannot be edited
};

// The table name comes back as written, with its brackets. Keywords match in any case, but inside
// brackets or quotes they are plain text, as in [from] or 'from x'.
const Shape kShapes[] = {
    {"select * from [人]", "[人]"},
    {"  SELECT [姓名],[在职]\n\tFROM [人]  ", "[人]"},
    {"select * from 床位 where x=1", ""}, // a plain name is ASCII only
    {"select * from beds where [房间]=:fj", "beds"},
    {"select * from [人] order by [编号]", "[人]"},
    {"select * from [人] Order\n By [编号] desc", "[人]"},
    {"select * from [人 员] where [姓名]='from x'", "[人 员]"},
    {"select * from [人]where [姓名]=:xm", "[人]"},
    {"select [from],[to] from [路线]", "[路线]"},
    {"select [姓名],([金额]*2) as [双] from [人]", ""},
    {"select count(*) from [人]", ""},
    {"select [姓名] as xm from [人]", ""},
    {"select distinct [姓名] from [人]", ""},
    {"select [类别] from [人] where 1=1 group by [类别]", ""},
    {"select * from [人],[床]", ""},
    {"select * from [人] a join [床] b on a.x=b.x", ""},
    {"select * from [人] limit 5", ""},
    {"select * from (select * from [人])", ""},
    {"select [x] from [a] where [y] in (select [y] from [b])", "[a]"},
    {"select [cast],[alias] from [t]", "[t]"},
    {"select * from []", ""},
    {"select *from [人]", ""},
    {"selectx * from [人]", ""},
    {"update [人] set [x]=1", ""},
    {"insert into [人] select * from [床]", ""},
    {"select * from", ""},
    {"select ", ""},
    {"", ""},
};

TEST(SelectShape, OnlyPlainColumnsFromOneTableCanBeEdited)
{
    for (const Shape& shape : kShapes)
        EXPECT_EQ(db::editableTable(QString::fromUtf8(shape.sql)), QString::fromUtf8(shape.table)) << shape.sql;
}

TEST(SelectShape, TheRowidLeadsTheColumns)
{
    EXPECT_EQ(db::withRowid(QStringLiteral("select * from [人]"), QStringLiteral("[人]")), "select [人].rowid, * from [人]");
    // The blanks before SELECT, its capitals and the tab after it give way to a plain "select ";
    // from the column list on the text is kept.
    EXPECT_EQ(db::withRowid(QStringLiteral(" \n SELECT\t[姓名] from beds where [a]=1"), QStringLiteral("beds")),
              "select beds.rowid, [姓名] from beds where [a]=1");
}

} // namespace
