/*
 * Describes the leave report for ListReport and binds it to a dataset. The default constructor
 * delegates with the data module's leave query, or with null when there is no data module.
 */
#include "residents/lrqjreport.h"

#include "homedata/wexardm.h"

WindowInstance<TlrqjreportForm> lrqjreportForm;

namespace {

ListReportLayout leaveLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lrqjreportForm");
    layout.caption = QStringLiteral("老人请假报表");
    layout.title = QStringLiteral("老人请假报表");
    // Heading first, dataset field second. They are kept apart because some differ: "老人姓名" shows
    // the field [老人], and the padded "说    明" reads [说明].
    const std::pair<const char*, const char*> captions[] = {
        {"老人姓名", "老人"},     {"状态", "状态"}, {"楼宇", "楼宇"},     {"房间", "房间"},     {"报假日期", "报假日期"},
        {"销假日期", "销假日期"}, {"天数", "天数"}, {"说    明", "说明"}, {"办理人", "办理人"},
    };
    // One width for each pair above, matched by index. The loop is bounded by this array, so an
    // extra width without a pair would read past the captions.
    const qreal widths[] = {18.5, 15.9, 18.5, 18.5, 18.5, 18.5, 15.9, 45.0, 18.5};
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(captions[i].first),
                                  .field = QString::fromUtf8(captions[i].second),
                                  .width = widths[i]});
    layout.countLabel = QStringLiteral("QRLabel13");
    return layout;
}

} // namespace

TlrqjreportForm::TlrqjreportForm() : TlrqjreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lrqj : nullptr) {}

TlrqjreportForm::TlrqjreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(leaveLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel13(label(QStringLiteral("QRLabel13")))
{}
