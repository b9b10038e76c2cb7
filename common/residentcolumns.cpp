/*
 * Shared parts for windows that list residents: a grid column layout, a cell colouring and a set
 * of search conditions for a grouped condition panel. The layout and the colouring go by column
 * position, so they hold only while the query behind the grid keeps its column order; the
 * conditions name their database columns instead.
 */
#include "common/residentcolumns.h"

#include "platform/widgets/dbgrid.h"

void SetResidentListColumns(ui::DBGrid* grid)
{
    // [合同号] to [出院日期]; [卡号] to [老人亲属] are hidden.
    static const int widths[] = {70, 50, 70, 50, 70, 70, 70, 70, 60,  50,  60, 60,
                                 70, 60, 70, 70, 70, 70, 70, 70, 120, 150, 70, 70};
    constexpr int kResidentColumns = 49;
    // [月费用], [日费用], [押金合计], [床位费]: money, shown with two decimals.
    constexpr int kFirstMoney = 10;
    constexpr int kLastMoney = 13;
    QList<ui::GridColumn> layout;
    for (int width : widths) {
        const int column = int(layout.size());
        // The entries appended so far give the zero-based index of this column, so indexes 10 to
        // 13 (widths 60, 60, 70, 60) become money. A width inserted before them means moving both
        // bounds.
        layout.append(column >= kFirstMoney && column <= kLastMoney ? ui::GridColumn(width).money() : ui::GridColumn(width));
    }
    // The 24 widths are followed by 25 hidden entries, indexes 24 to 48; the padding adjusts
    // itself when a width is added.
    while (layout.size() < kResidentColumns)
        layout.append(ui::GridColumn::hide());
    grid->setColumnLayout(layout);
}

void DrawFirstColumnsGreen(ui::DBGrid* grid)
{
    // The row is ignored: columns 0 to 2 are styled in every row, and nullopt leaves the others
    // without a style of their own.
    grid->setCellStyleHook([](int, int column) -> std::optional<ui::CellStyle> {
        if (column < 3)
            return ui::CellStyle{QColor(), QColor(0, 128, 0)};
        return std::nullopt;
    });
}

QList<records::FilterField> ResidentConditions(const records::FilterField& states, const QString& backgroundCaption)
{
    using records::FilterField;
    const QString all = QStringLiteral("所有");
    // Placement comes from at(row, cell), not from list order. The conditions fill all 12 cells of
    // three rows by four, with each from/to date pair sharing one cell, so another condition needs
    // a new row or cell.
    return {
        states.at(0, 0),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("性别："), QStringLiteral("性别"), all)
            .withItems({QStringLiteral("男"), QStringLiteral("女")})
            .at(2, 0),
        FilterField::list(QStringLiteral("ComboBox3"), QStringLiteral("级别："), QStringLiteral("护理级别"), all)
            .itemsFrom(QStringLiteral("select [护理级别] from [护理级别信息]"))
            .at(0, 1),
        FilterField::list(QStringLiteral("ComboBox4"), backgroundCaption, QStringLiteral("成分"), all)
            .itemsFrom(QStringLiteral("select [内容] from [本人成分] order by [编号]"))
            .at(1, 1),
        FilterField::list(QStringLiteral("ComboBox5"), QStringLiteral("护理员："), QStringLiteral("护理员"), all)
            .itemsFrom(QStringLiteral("select [姓名] from [员工信息]"))
            .at(2, 2),
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("姓名："), QStringLiteral("姓名")).at(1, 0),
        FilterField::text(QStringLiteral("Edit2"), QStringLiteral("亲属："), QStringLiteral("老人亲属")).at(2, 1),
        FilterField::text(QStringLiteral("Edit3"), QStringLiteral("合同号："), QStringLiteral("合同号")).at(0, 2),
        FilterField::text(QStringLiteral("Edit4"), QStringLiteral("房间号："), QStringLiteral("房间")).at(1, 2),
        FilterField::text(QStringLiteral("Edit5"), QStringLiteral("户籍："), QStringLiteral("户籍")).at(2, 3).wide(190),
        FilterField::dateFrom(QStringLiteral("DateEdit1"), QStringLiteral("入院："), QStringLiteral("入住日期")).at(0, 3),
        FilterField::dateTo(QStringLiteral("DateEdit2"), QStringLiteral("至"), QStringLiteral("入住日期")).at(0, 3),
        FilterField::dateFrom(QStringLiteral("DateEdit3"), QStringLiteral("离院："), QStringLiteral("出院日期")).at(1, 3),
        FilterField::dateTo(QStringLiteral("DateEdit4"), QStringLiteral("至"), QStringLiteral("出院日期")).at(1, 3),
    };
}
