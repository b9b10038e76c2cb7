/*
 * Describes the incident report for ListReport and binds it to a dataset, by default the data
 * module's incident query, or null when there is no data module. The base class is built first,
 * from the layout, and the count label is then looked up by name.
 */
#include "residents/lrsgreport.h"

#include "homedata/wexardm.h"

WindowInstance<TlrsgreportForm> lrsgreportForm;

namespace {

ListReportLayout incidentLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lrsgreportForm");
    layout.caption = QStringLiteral("老人事故报表");
    layout.title = QStringLiteral("老人事故报表");
    // The widths add up to 21.2+21.2+31.8+21.2+92.6 = 188. The cause has nearly half of that, so
    // widening another column means taking from it or exceeding the present total.
    layout.columns = {
        {.caption = QStringLiteral("老人姓名"), .field = QStringLiteral("老人"), .width = 21.2},
        {.caption = QStringLiteral("责任人"), .field = QStringLiteral("责任人"), .width = 21.2},
        {.caption = QStringLiteral("时  间"), .field = QStringLiteral("时间"), .width = 31.8},
        {.caption = QStringLiteral("事故类型"), .field = QStringLiteral("事故类型"), .width = 21.2},
        {.caption = QStringLiteral("事故原因"), .field = QStringLiteral("事故原因"), .width = 92.6},
    };
    // The same name is looked up in the constructor, so the two must change together.
    layout.countLabel = QStringLiteral("QRLabel9");
    return layout;
}

} // namespace

TlrsgreportForm::TlrsgreportForm() : TlrsgreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lrsgqk : nullptr) {}

TlrsgreportForm::TlrsgreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(incidentLayout(), dataset, parent), QRLabel9(label(QStringLiteral("QRLabel9")))
{}
