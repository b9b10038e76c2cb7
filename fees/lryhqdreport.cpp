/*
 * Lays out the printed bank list as nine columns over a dataset, with a record count and one extra
 * line for totals. The layout names the labels, the base class is built from it, and the members
 * then look their labels up by name. ShowTotals fills the extra line.
 */
#include "fees/lryhqdreport.h"

#include "fees/residentbank.h"
#include "homedata/wexardm.h"

WindowInstance<TlryhqdreportForm> lryhqdreportForm;

namespace {

ListReportLayout bankListLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lryhqdreportForm");
    layout.caption = QStringLiteral("老人银行清单");
    layout.title = QStringLiteral("老人银行清单报表");
    layout.margins = {13, 10, 13, 10};
    // Heading first, dataset field second; they differ only for the resident, headed 老人姓名 but read
    // from 老人.
    const std::pair<const char*, const char*> captions[] = {
        {"老人姓名", "老人"},     {"清单类型", "清单类型"}, {"发生金额", "发生金额"},
        {"剩余金额", "剩余金额"}, {"结算方式", "结算方式"}, {"存取款人", "存取款人"},
        {"存取日期", "存取日期"}, {"操作员", "操作员"},     {"操作时间", "操作时间"},
    };
    const qreal widths[] = {18.5, 18.5, 18.5, 18.5, 18.5, 18.5, 18.5, 18.5, 34.4};
    // Captions and widths run in parallel, nine each. Columns 2 and 3, counted from 0, are the
    // amount moved and the balance, hence the money format.
    for (size_t i = 0; i < std::size(widths); ++i)
        layout.columns.push_back({.caption = QString::fromUtf8(captions[i].first),
                                  .field = QString::fromUtf8(captions[i].second),
                                  .width = widths[i],
                                  .format = i == 2 || i == 3 ? rep::Format::Money : rep::Format::AsStored});
    layout.countLabel = QStringLiteral("QRLabel13");
    layout.extraLabel = QStringLiteral("QRLabel14");
    return layout;
}

} // namespace

// Without a data module the report is built on a null dataset instead of dereferencing a null
// pointer.
TlryhqdreportForm::TlryhqdreportForm() : TlryhqdreportForm(wexarDMForm ? &wexarDMForm->ADOQ_lryhqd : nullptr) {}

TlryhqdreportForm::TlryhqdreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(bankListLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel13(label(QStringLiteral("QRLabel13"))),
      QRLabel14(label(QStringLiteral("QRLabel14")))
{}

void TlryhqdreportForm::ShowTotals(Money deposits, Money withdrawals, Money spending)
{
    QRLabel14->setText(fees::BankTotalsText(deposits, withdrawals, spending));
}
