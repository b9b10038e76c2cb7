/*
 * Lays out the printed payment detail list and exposes its labels as members. The layout goes to
 * ListReport first, and the labels are then looked up by name, so the names in both places must
 * agree.
 */
#include "fees/jfmxcxreport.h"

#include "homedata/wexardm.h"

WindowInstance<TjfmxcxreportForm> jfmxcxreportForm;

namespace {

ListReportLayout paymentDetailLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("jfmxcxreportForm");
    layout.caption = QStringLiteral("缴费明细查询报表");
    layout.title = QStringLiteral("老人缴费明细查询报表");
    layout.margins = {8, 10, 8, 10};
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // Heading first, dataset field second; they differ only in the last pair, whose heading is
    // spaced out.
    const std::pair<const char*, const char*> captions[] = {
        {"缴费单号", "缴费单号"}, {"日期", "日期"}, {"类型", "类型"},     {"状态", "状态"},
        {"老人", "老人"},         {"金额", "金额"}, {"操作员", "操作员"}, {"说    明", "说明"},
    };
    const qreal widths[] = {18.5, 18.5, 21.2, 13.2, 18.5, 15.9, 18.5, 68.8};
    // Captions and widths are paired by index, so both arrays need the same length and order.
    // Index 5 is the amount, the one column formatted as money.
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(captions[i].first),
                                  .field = QString::fromUtf8(captions[i].second),
                                  .width = widths[i],
                                  .format = i == 5 ? rep::Format::Money : rep::Format::AsStored});
    layout.countLabel = QStringLiteral("QRLabel12");
    layout.extraLabel = QStringLiteral("QRLabel13");
    return layout;
}

} // namespace

// Without a data module the report is built on a null dataset.
TjfmxcxreportForm::TjfmxcxreportForm() : TjfmxcxreportForm(wexarDMForm ? &wexarDMForm->ADOQ_jfmxcx : nullptr) {}

TjfmxcxreportForm::TjfmxcxreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(paymentDetailLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel12(label(QStringLiteral("QRLabel12"))),
      QRLabel13(label(QStringLiteral("QRLabel13")))
{}
