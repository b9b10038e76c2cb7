/*
 * Describes the goods report as data, its columns and a matching summary row, and gives that to
 * ListReport along with the dataset to print.
 */
#include "staff/spxxreport.h"

#include "homedata/wexardm.h"

WindowInstance<TspxxreportForm> spxxreportForm;

namespace {

ListReportLayout goodsLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("spxxreportForm");
    layout.caption = QStringLiteral("商品信息报表");
    layout.title = QStringLiteral("货品信息报表");
    layout.margins = {17, 10, 17, 10};
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 15, true};
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    const char* const fields[] = {"商品编号", "商品名称", "规格型号", "单位", "库存数量", "预设进价", "预设出价", "库存总值"};
    const qreal widths[] = {21.2, 31.8, 21.2, 15.9, 21.2, 21.2, 21.2, 21.2};
    // The two arrays run in parallel, and the summary cells below follow the same order: 库存数量 is
    // fifth and 库存总值 eighth in both, so a new column needs an entry in all three places.
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back(
            {.caption = QString::fromUtf8(fields[i]), .field = QString::fromUtf8(fields[i]), .width = widths[i]});
    layout.countLabel = QStringLiteral("QRLabel11");
    const QString dashes = QStringLiteral("--------");
    layout.summaryCells = {{.count = true},
                           {.text = dashes},
                           {.text = dashes},
                           {.text = QStringLiteral("----")},
                           {.sumField = QStringLiteral("库存数量")},
                           {.text = dashes},
                           {.text = dashes},
                           {.sumField = QStringLiteral("库存总值")}};
    return layout;
}

} // namespace

// Without a data module the report is built on a null dataset, since there is no ADODS_spxx to
// point to.
TspxxreportForm::TspxxreportForm() : TspxxreportForm(wexarDMForm ? &wexarDMForm->ADODS_spxx : nullptr) {}

// The base is constructed before the member, so the layout is already in place when the label is
// looked up. The name must equal the layout's countLabel.
TspxxreportForm::TspxxreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(goodsLayout(), dataset, parent), QRLabel11(label(QStringLiteral("QRLabel11")))
{}
