/*
 * Describes the printed cash book as a column layout for the generic list report and picks out the
 * labels its callers fill. Captions, widths and summary cells are tied by position, and the first
 * amount column's index splits plain texts from money. The report uses the dataset it is given, or
 * the data module's cash book by default.
 */
#include "fees/xjjzreport.h"

#include "homedata/wexardm.h"

WindowInstance<TxjjzreportForm> xjjzreportForm;

namespace {

ListReportLayout cashBookLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("xjjzreportForm");
    layout.caption = QStringLiteral("现金记账报表");
    layout.title = QStringLiteral("现金记账报表");
    layout.margins = {3, 10, 3, 10};
    // Printed caption first, dataset field second; they differ only for 项目, whose caption is
    // spaced out.
    const std::pair<const char*, const char*> captions[] = {
        {"类型", "类型"},         {"收款日期", "收款日期"}, {"结算日期", "结算日期"}, {"老人", "老人"},
        {"收款人", "收款人"},     {"项  目", "项目"},       {"实收金额", "实收金额"}, {"现金付款", "现金付款"},
        {"刷卡付款", "刷卡付款"}, {"老人银行", "老人银行"}, {"转账付款", "转账付款"},
    };
    const qreal widths[] = {18.5, 18.5, 18.5, 17.2, 17.2, 26.5, 17.2, 17.2, 17.2, 17.2, 17.2};
    // Indexes 0 to 5 print as stored and 6 to 10 as money with a sum. An amount column must
    // therefore be added behind this index.
    constexpr size_t kFirstAmount = 6;
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(captions[i].first),
                                  .field = QString::fromUtf8(captions[i].second),
                                  .width = widths[i],
                                  .format = i >= kFirstAmount ? rep::Format::Money : rep::Format::AsStored});
    layout.countLabel = QStringLiteral("QRLabel15");
    // The count under 类型 and 收款日期, dashes under the next four, a sum under each amount.
    layout.summaryCells.push_back({.columns = 2, .count = true});
    // Spans 2 + 4 + 5 single cells cover the eleven columns; a new text column has to widen one of
    // the first two, or the sums shift away from their amounts.
    layout.summaryCells.push_back({.columns = 4, .text = QString(48, QLatin1Char('-'))});
    for (size_t i = kFirstAmount; i < std::size(widths); ++i)
        layout.summaryCells.push_back(
            {.columns = 1, .sumField = QString::fromUtf8(captions[i].second), .format = rep::Format::Money});
    return layout;
}

} // namespace

// Passes null when there is no data module, so the form can still be made.
TxjjzreportForm::TxjjzreportForm() : TxjjzreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lrxjjz : nullptr) {}

// The base builds the labels from the layout before these members look them up by name; QRLabel15
// is the name given as countLabel.
TxjjzreportForm::TxjjzreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(cashBookLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel15(label(QStringLiteral("QRLabel15")))
{}
