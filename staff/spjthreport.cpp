/*
 * Lays out the printed list of stock documents and exposes labels for a caller to fill in.
 * documentsLayout builds eight columns and a summary row, ListReport is constructed from them, and
 * the label pointers are then looked up by name.
 */
#include "staff/spjthreport.h"

WindowInstance<TspjthreportForm> spjthreportForm;

namespace {

ListReportLayout documentsLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("spjthreportForm");
    layout.caption = QStringLiteral("商品进出库单");
    layout.title = QStringLiteral("商品进出库情况");
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 15, true};
    const std::pair<const char*, const char*> columns[] = {
        {"开单日期", "开单日期"}, {"商品编号", "商品编号"}, {"商品名称", "商品名称"}, {"单位", "单位"},
        {"数量", "数量"},         {"单价", "单价"},         {"总金额", "总金额"},     {"备    注", "备注"},
    };
    // Paired with columns by index, so the two arrays must keep the same length: a ninth width
    // without a ninth column would read past the end. The widths add up to 187.9.
    const qreal widths[] = {21.2, 21.2, 26.5, 18.5, 18.5, 18.5, 21.2, 42.3};
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back(
            {.caption = QString::fromUtf8(columns[i].first), .field = QString::fromUtf8(columns[i].second), .width = widths[i]});
    layout.countLabel = QStringLiteral("QRLabel12");
    const QString dashes = QStringLiteral("--------");
    // One cell per column in the same order: the count stands under 开单日期, the sums under 数量 and
    // 总金额, dashes under the others.
    layout.summaryCells = {{.count = true},
                           {.text = dashes},
                           {.text = dashes},
                           {.text = QStringLiteral("----")},
                           {.sumField = QStringLiteral("数量")},
                           {.text = QStringLiteral("----")},
                           {.sumField = QStringLiteral("总金额")},
                           {.text = QStringLiteral("-----------------")}};
    return layout;
}

} // namespace

TspjthreportForm::TspjthreportForm() : TspjthreportForm(nullptr) {}

TspjthreportForm::TspjthreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(documentsLayout(), dataset, parent), QRLabel1(label(QStringLiteral("QRLabel1"))),
      QRLabel2(label(QStringLiteral("QRLabel2"))), QRLabel3(label(QStringLiteral("QRLabel3"))),
      QRLabel12(label(QStringLiteral("QRLabel12")))
{}
