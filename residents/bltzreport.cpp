/*
 * Lays out the printed list of pending discharges and binds it to a dataset; column captions,
 * fields and widths are paired by position and handed to the common report.
 */
#include "residents/bltzreport.h"

#include "homedata/wexardm.h"

WindowInstance<TbltzreportForm> bltzreportForm;

namespace {

ListReportLayout dischargeLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("bltzreportForm");
    layout.caption = QStringLiteral("办理退住报表");
    layout.title = QStringLiteral("老人办理退住报表");
    layout.titleHeight = rep::px(40);
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // Undated: no range or print-time labels under the title.
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    // The heading comes first, then the dataset field; they differ where the heading is longer or
    // spaced out, as "老人姓名" over the field "姓名".
    const std::pair<const char*, const char*> captions[] = {
        {"合同号", "合同号"},     {"老人姓名", "姓名"}, {"性别", "性别"}, {"退住日期", "退住日期"}, {"退住类型", "退住类型"},
        {"入住日期", "入住日期"}, {"楼宇", "楼宇"},     {"房间", "房间"}, {"床位", "床位"},         {"说  明", "说明"},
    };
    const qreal widths[] = {18.5, 18.5, 13.2, 18.5, 18.5, 18.5, 18.5, 18.5, 10.6, 34.4};
    // The widths set the number of columns, so both arrays must keep the same length and order.
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(captions[i].first),
                                  .field = QString::fromUtf8(captions[i].second),
                                  .width = widths[i]});
    layout.countLabel = QStringLiteral("QRLabel12");
    layout.summaryWidth = 187.9;
    return layout;
}

} // namespace

// Without a data module the report is made with no dataset.
TbltzreportForm::TbltzreportForm() : TbltzreportForm(wexarDMForm ? &wexarDMForm->ADODS_bltz : nullptr) {}

TbltzreportForm::TbltzreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(dischargeLayout(), dataset, parent), QRLabel12(label(QStringLiteral("QRLabel12")))
{}
