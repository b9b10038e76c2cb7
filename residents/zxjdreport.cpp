/*
 * Builds the printed enquiry list: enquiryLayout() describes eleven columns and a record count,
 * and the constructors pass that description to ListReport with a dataset. Without a data module
 * the default constructor passes null.
 */
#include "residents/zxjdreport.h"

#include "homedata/wexardm.h"

WindowInstance<TzxjdreportForm> zxjdreportForm;

namespace {

ListReportLayout enquiryLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("zxjdreportForm");
    layout.caption = QStringLiteral("咨询接待报表");
    layout.title = QStringLiteral("咨询接待报表");
    layout.titleHeight = rep::px(40);
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // The whole register: no range or print-time labels under the title.
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    // Caption, field and width in pixels of each column. Just one caption differs from its field:
    // 老人姓名 prints 老人. The widths add up to 710, the figure given to summaryWidth below, so a
    // changed column needs that figure changed too.
    const struct {
        const char* caption;
        const char* field;
        int pixels;
    } columns[] = {
        {"状态", "状态", 50},         {"咨询日期", "咨询日期", 70}, {"咨询人", "咨询人", 70},     {"关系", "关系", 50},
        {"老人姓名", "老人", 70},     {"性别", "性别", 50},         {"年龄", "年龄", 50},         {"自理情况", "自理情况", 70},
        {"咨询意向", "咨询意向", 70}, {"媒介渠道", "媒介渠道", 70}, {"联系方式", "联系方式", 90},
    };
    for (const auto& column : columns)
        layout.columns.push_back({.caption = QString::fromUtf8(column.caption),
                                  .field = QString::fromUtf8(column.field),
                                  .width = rep::px(column.pixels)});
    // The constructor fetches QRLabel15 by this name, so the two must stay equal.
    layout.countLabel = QStringLiteral("QRLabel15");
    layout.summaryWidth = rep::px(710);
    return layout;
}

} // namespace

TzxjdreportForm::TzxjdreportForm() : TzxjdreportForm(wexarDMForm ? &wexarDMForm->ADODS_zxjd : nullptr) {}

TzxjdreportForm::TzxjdreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(enquiryLayout(), dataset, parent), QRLabel15(label(QStringLiteral("QRLabel15")))
{}
