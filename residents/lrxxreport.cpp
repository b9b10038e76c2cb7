/*
 * Describes the printed resident list as one ListReportLayout and hands it, with a dataset, to
 * ListReport, which lrxxreportForm's class extends only by a pointer to the count label.
 */
#include "residents/lrxxreport.h"

#include "homedata/wexardm.h"

WindowInstance<TlrxxreportForm> lrxxreportForm;

namespace {

ListReportLayout residentLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lrxxreportForm");
    layout.caption = QStringLiteral("老人基本信息");
    layout.title = QStringLiteral("老人基本信息");
    layout.margins = {9, 10, 9, 10};
    layout.titleHeight = rep::px(40);
    layout.titleFont = rep::Font::pixels(QStringLiteral("华文中宋"), 20, true);
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    const std::pair<const char*, int> columns[] = {
        {"合同号", 70}, {"状态", 50}, {"姓名", 70}, {"性别", 50},   {"媒介渠道", 70}, {"入住日期", 70},
        {"护理员", 70}, {"楼宇", 70}, {"房间", 70}, {"月费用", 60}, {"护理级别", 70},
    };
    // One text serves as both heading and field name, so rewording a heading here also changes
    // which dataset field the column reads.
    for (const auto& [field, width] : columns)
        layout.columns.push_back(
            {.caption = QString::fromUtf8(field), .field = QString::fromUtf8(field), .width = rep::px(width)});
    layout.countLabel = QStringLiteral("QRLabel13");
    layout.summaryWidth = rep::px(720);
    return layout;
}

} // namespace

TlrxxreportForm::TlrxxreportForm() : TlrxxreportForm(wexarDMForm ? &wexarDMForm->ADODS_lrxx : nullptr) {}

// The base is constructed first, so label() can look up QRLabel13, the name residentLayout() gave
// the count label.
TlrxxreportForm::TlrxxreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(residentLayout(), dataset, parent), QRLabel13(label(QStringLiteral("QRLabel13")))
{}
