/*
 * Sets up grids that list residents: one function hands the grid a complete column layout, the
 * other a hook that colours cells while they are drawn. They are independent, so a list may use
 * either or both.
 */
#include "residents/residentcolumns.h"

#include "platform/widgets/dbgrid.h"

void SetResidentListColumns(ui::DBGrid* grid)
{
    // [合同号] to [出院日期]; [卡号] to [老人亲属] are hidden.
    static const int widths[] = {70, 50, 70, 50, 70, 70, 70, 70, 60, 50, 60, 60,
                                 70, 60, 70, 70, 70, 70, 70, 70, 120, 150, 70, 70};
    constexpr int kResidentColumns = 49;
    // [月费用], [日费用], [押金合计], [床位费]: money, shown with two decimals.
    constexpr int kFirstMoney = 10;
    constexpr int kLastMoney = 13;
    QList<ui::GridColumn> layout;
    for (int width : widths) {
        // The size before the append is the index of the column being added: after ten widths it
        // is 10, the first amount.
        const int column = int(layout.size());
        layout.append(column >= kFirstMoney && column <= kLastMoney ? ui::GridColumn(width).money()
                                                                     : ui::GridColumn(width));
    }
    // Adds 25 hidden columns to the 24 widths, 49 in all.
    while (layout.size() < kResidentColumns)
        layout.append(ui::GridColumn::hide());
    grid->setColumnLayout(layout);
}

void DrawFirstColumnsGreen(ui::DBGrid* grid)
{
    grid->setCellStyleHook([](int, int column) -> std::optional<ui::CellStyle> {
        if (column < 3)
            return ui::CellStyle{QColor(), QColor(0, 128, 0)};
        return std::nullopt;
    });
}
