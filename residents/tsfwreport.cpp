/*
 * Builds the printed list of special services: serviceLayout() sets out eight columns, a total of
 * the amounts and a record count, and ListReport does the rest from that description. The default
 * constructor prints the data module's dataset, while the other one takes a dataset from its
 * caller.
 */
#include "residents/tsfwreport.h"

#include "homedata/wexardm.h"

WindowInstance<TtsfwreportForm> tsfwreportForm;

namespace {

ListReportLayout serviceLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("tsfwreportForm");
    layout.caption = QStringLiteral("特殊服务报表");
    layout.title = QStringLiteral("老人特殊服务报表");
    // Heading and field are given apart because some differ, as 老人姓名 does from its field 老人. The
    // widths add up to 188.0, so widening one column means narrowing another to keep the table's
    // width.
    layout.columns = {
        {.caption = QStringLiteral("服务日期"), .field = QStringLiteral("服务日期"), .width = 21.2},
        {.caption = QStringLiteral("老人姓名"), .field = QStringLiteral("老人"), .width = 21.2},
        {.caption = QStringLiteral("状态"), .field = QStringLiteral("状态"), .width = 15.9},
        {.caption = QStringLiteral("服务项目"), .field = QStringLiteral("服务项目"), .width = 31.8},
        {.caption = QStringLiteral("金额"), .field = QStringLiteral("金额"), .width = 15.9, .format = rep::Format::Money},
        {.caption = QStringLiteral("说    明"), .field = QStringLiteral("说明"), .width = 45.0},
        {.caption = QStringLiteral("操作员"), .field = QStringLiteral("操作员"), .width = 18.5},
        {.caption = QStringLiteral("操作日期"), .field = QStringLiteral("操作日期"), .width = 18.5},
    };
    layout.sums = {{.field = QStringLiteral("金额"), .caption = QStringLiteral("金额合计：")}};
    // The constructor looks up its label by this same name; change both together.
    layout.countLabel = QStringLiteral("QRLabel12");
    return layout;
}

} // namespace

TtsfwreportForm::TtsfwreportForm() : TtsfwreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lrtsfw : nullptr) {}

TtsfwreportForm::TtsfwreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(serviceLayout(), dataset, parent), QRLabel12(label(QStringLiteral("QRLabel12")))
{}
