/*
 * Describes the printed list of nursing records, which ListReport builds from the layout given
 * here, and keeps a pointer to its count label.
 */
#include "residents/hljlreport.h"

#include "homedata/wexardm.h"

WindowInstance<ThljlreportForm> hljlreportForm;

namespace {

ListReportLayout nursingLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("hljlreportForm");
    layout.caption = QStringLiteral("老人护理记录");
    layout.title = QStringLiteral("老人护理报表");
    layout.columns = {
        {.caption = QStringLiteral("日期"), .field = QStringLiteral("日期"), .width = 21.2},
        {.caption = QStringLiteral("老人姓名"), .field = QStringLiteral("老人"), .width = 21.2},
        {.caption = QStringLiteral("健康情况"), .field = QStringLiteral("健康情况"), .width = 52.9},
        {.caption = QStringLiteral("护理及用药情况"), .field = QStringLiteral("护理及用药情况"), .width = 92.6},
    };
    // The constructor looks the label up by this same name, so both must change together.
    layout.countLabel = QStringLiteral("QRLabel8");
    return layout;
}

} // namespace

// Without a data module the report gets a null dataset instead of reading through a null pointer.
ThljlreportForm::ThljlreportForm() : ThljlreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lrhlqk : nullptr) {}

// The base is initialised before QRLabel8, so the layout has been handed over by the time label()
// is called.
ThljlreportForm::ThljlreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(nursingLayout(), dataset, parent), QRLabel8(label(QStringLiteral("QRLabel8")))
{}
