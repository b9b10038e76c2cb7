/*
 * Lays out the printed staff list and builds a ListReport from it, by default over the data
 * module's employee data set. The columns come from two parallel arrays, one with captions and
 * fields and one with widths.
 */
#include "staff/ygxxreport.h"

#include "homedata/wexardm.h"

WindowInstance<TygxxreportForm> ygxxreportForm;

namespace {

ListReportLayout staffLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("ygxxreportForm");
    layout.caption = QStringLiteral("员工基本情况");
    layout.title = QStringLiteral("员工基本情况");
    layout.margins = {8, 10, 8, 10};
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // This report shows no text to the left or right above its columns, so both label names are
    // emptied.
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    // Caption first, then field: 员工姓名 is read from 姓名 and 联系电话 from 电话.
    const std::pair<const char*, const char*> columns[] = {
        {"状态", "状态"},         {"员工姓名", "姓名"}, {"性别", "性别"}, {"出生日期", "出生日期"},
        {"入职日期", "入职日期"}, {"部门", "部门"},     {"职务", "职务"}, {"所属楼宇", "所属楼宇"},
        {"联系电话", "电话"},     {"学历", "学历"},     {"工资", "工资"},
    };
    const qreal widths[] = {13.2, 18.5, 13.2, 18.5, 18.5, 18.5, 18.5, 18.5, 21.2, 18.5, 15.9};
    // Both arrays hold 11 entries and must keep the same order. Index 10 is 工资, the one column
    // formatted as money, so inserting a column before it means changing that index too.
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(columns[i].first),
                                  .field = QString::fromUtf8(columns[i].second),
                                  .width = widths[i],
                                  .format = i == 10 ? rep::Format::Money : rep::Format::AsStored});
    layout.countLabel = QStringLiteral("QRLabel13");
    return layout;
}

} // namespace

// A missing data module leads to a null data set instead of a dereference.
TygxxreportForm::TygxxreportForm() : TygxxreportForm(wexarDMForm ? &wexarDMForm->ADODS_ygxx : nullptr) {}

TygxxreportForm::TygxxreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(staffLayout(), dataset, parent), QRLabel13(label(QStringLiteral("QRLabel13")))
{}
