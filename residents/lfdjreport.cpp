/*
 * Describes the visit report for ListReport and binds it to a dataset. The default constructor
 * takes the data module's visit query and delegates to the other one, which passes the layout from
 * visitLayout to the base and then looks up three labels by name.
 */
#include "residents/lfdjreport.h"

#include "homedata/wexardm.h"

WindowInstance<TlfdjreportForm> lfdjreportForm;

namespace {

ListReportLayout visitLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lfdjreportForm");
    layout.caption = QStringLiteral("来访登记报表");
    layout.title = QStringLiteral("来访登记报表");
    layout.margins = {13, 10, 13, 10};
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    const std::pair<const char*, int> columns[] = {{"受访老人", 70}, {"楼宇名称", 70}, {"房间号", 60},    {"来访人", 70},
                                                   {"证件号码", 90}, {"联系电话", 90}, {"来访时间", 120}, {"离开时间", 120}};
    // Each name serves as heading and as dataset field, so renaming a heading here would also
    // change the field that is read.
    for (const auto& [name, pixels] : columns)
        layout.columns.push_back(
            {.caption = QString::fromUtf8(name), .field = QString::fromUtf8(name), .width = rep::px(pixels)});
    layout.countLabel = QStringLiteral("QRLabel12");
    // The sum of the column widths above: 70+70+60+70+90+90+120+120 = 690. It has to follow when a
    // width changes.
    layout.summaryWidth = rep::px(690);
    return layout;
}

} // namespace

TlfdjreportForm::TlfdjreportForm() : TlfdjreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lfdj : nullptr) {}

TlfdjreportForm::TlfdjreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(visitLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel12(label(QStringLiteral("QRLabel12")))
{}
