/*
 * Checks the column layout of the resident list: the grid receives all 49 columns, shows the first
 * 24 with set widths and hides the others.
 */
#include "common/residentcolumns.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "tests/support/test_database.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

TEST(SetResidentListColumns, ShowsTheFirstTwentyFourColumnsAndKeepsTheRestReadable)
{
    TestDatabase t;
    t.exec("insert into [老人信息] ([合同号],[姓名],[老人余额],[初始费]) values ('010001','王大爷',12.5,1)");
    db::Dataset residents(&t.connection);
    residents.setSql("select * from [老人信息] order by [顺序],[合同号]");
    residents.open();
    ui::DBGrid grid;
    grid.setDataset(&residents);

    SetResidentListColumns(&grid);
    // Reopening after the layout is set shows that widths and hidden columns survive a reload of
    // the data.
    residents.reopen();

    const int widths[] = {70, 50, 70, 50, 70, 70, 70, 70, 60, 50, 60, 60, 70, 60, 70, 70, 70, 70, 70, 70, 120, 150, 70, 70};
    ASSERT_EQ(grid.model()->columnCount(), 49);
    for (int c = 0; c < 49; ++c) {
        EXPECT_EQ(grid.isColumnHidden(c), c >= 24) << c;
        if (c < 24) {
            EXPECT_EQ(grid.columnWidth(c), widths[c]) << c;
        }
    }
    EXPECT_EQ(grid.model()->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), "身份证号");
    // Values are read by column name, so code that needs them does not depend on which columns the
    // grid shows.
    EXPECT_EQ(residents.value("老人余额").toDouble(), 12.5);
    EXPECT_EQ(residents.value("初始费").toInt(), 1);
}

} // namespace
