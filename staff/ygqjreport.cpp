/*
 * Describes the leave report as a ListReportLayout and builds a ListReport from it, by default
 * over the data module's leave data set. The layout names three labels, and the constructor looks
 * the same names up again, so the two places must be changed together.
 */
#include "staff/ygqjreport.h"

#include "homedata/wexardm.h"

WindowInstance<TygqjreportForm> ygqjreportForm;

namespace {

ListReportLayout staffLeaveLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("ygqjreportForm");
    layout.caption = QStringLiteral("员工请假报表");
    layout.title = QStringLiteral("员工请假报表");
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    layout.leftLabel = QStringLiteral("QRLabel9");
    layout.rightLabel = QStringLiteral("QRLabel10");
    layout.countLabel = QStringLiteral("QRLabel8");
    layout.columns = {
        {.caption = QStringLiteral("员工姓名"), .field = QStringLiteral("员工姓名"), .width = 21.2},
        {.caption = QStringLiteral("请假日期"), .field = QStringLiteral("请假日期"), .width = 21.2},
        {.caption = QStringLiteral("销假日期"), .field = QStringLiteral("销假日期"), .width = 21.2},
        {.caption = QStringLiteral("请假事由"), .field = QStringLiteral("请假事由"), .width = 39.7},
        {.caption = QStringLiteral("说    明"), .field = QStringLiteral("说明"), .width = 63.5},
        {.caption = QStringLiteral("操作员"), .field = QStringLiteral("操作员"), .width = 21.2},
    };
    return layout;
}

} // namespace

// Without a data module the report is built on a null data set, which avoids dereferencing the
// missing module.
TygqjreportForm::TygqjreportForm() : TygqjreportForm(wexarDMForm ? &wexarDMForm->ADOQ_ygqj : nullptr) {}

// The base class is constructed before the members, so the layout has already been passed on when
// label() is asked for the names.
TygqjreportForm::TygqjreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(staffLeaveLayout(), dataset, parent), QRLabel9(label(QStringLiteral("QRLabel9"))),
      QRLabel10(label(QStringLiteral("QRLabel10"))), QRLabel8(label(QStringLiteral("QRLabel8")))
{}
