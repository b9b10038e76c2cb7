/*
 * Lays out three money reports with amounts at the limit of Money and checks that the texts come
 * out whole. Each form is filled, then expectWhole looks for the exact text on the first page and
 * measures it against its own box and the paper's margins.
 */
#include "fees/jfmxcxreport.h"
#include "fees/lryhqdreport.h"
#include "fees/lryhreport.h"
#include "fees/residentbank.h"
#include "platform/report/textfit.h"

#include <gtest/gtest.h>

namespace {

// The text is laid out whole, inside its box, and the box inside the paper's margins.
void expectWhole(const rep::Report& report, const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    const auto pages = report.layout();
    const rep::PageSetup& setup = report.page();
    const QRectF paper(QPointF(setup.margins.left(), setup.margins.top()),
                       setup.paper
                           - QSizeF(setup.margins.left() + setup.margins.right(), setup.margins.top() + setup.margins.bottom()));
    int found = 0;
    for (const rep::PageItem& item : pages->page(0).items) {
        const auto* laid = std::get_if<rep::TextItem>(&item);
        if (!laid || laid->text != text)
            continue;
        ++found;
        // An empty list of lines means the text was not wrapped, so its full width has to fit the
        // box.
        EXPECT_TRUE(laid->lines.isEmpty());
        EXPECT_LE(rep::textWidthMm(laid->font, laid->text), laid->rect.width());
        EXPECT_TRUE(paper.contains(laid->rect));
    }
    // The loop skips a text that was cut or altered, and the count of zero then reports it.
    EXPECT_EQ(found, 1);
}

TEST(MoneyReports, TheBankVoucherAndTheListTotalsPrintTheirLargestAmountsWhole)
{
    fees::BankMovement movement;
    // 99999999999999 cents are 999999999999.99 yuan, one cent below the limit. The balance takes
    // the negative limit, which is two characters longer.
    movement.amount = Money::fromCents(99999999999999);
    movement.way = fees::BankWay::Transfer;
    const fees::SavedMovement saved{"2405170001", Money::fromYuan(-Money::kLimitYuan),
                                    QDateTime(QDate(2024, 5, 17), QTime(9, 5))};
    const QStringList lines = fees::VoucherLines({"澄岳养老院", "和平路1号", "8888"}, movement, saved);
    TlryhreportForm voucher;
    voucher.FillFor(lines);
    expectWhole(*voucher.QuickRep1, QStringLiteral("存款金额:￥999999999999.99(转账)"));
    expectWhole(*voucher.QuickRep1, QStringLiteral("现在余额:￥-1000000000000.00"));

    TlryhqdreportForm list(nullptr);
    const Money most = Money::fromYuan(-Money::kLimitYuan);
    list.ShowTotals(most, most, most);
    expectWhole(*list.QuickRep1, fees::BankTotalsText(most, most, most));

    TjfmxcxreportForm ledger(nullptr);
    const QString totals = QStringLiteral(
        "交款合计：-1000000000000.00    挂账合计：-1000000000000.00    免除合计：-1000000000000.00");
    ledger.QRLabel13->setText(totals);
    expectWhole(*ledger.QuickRep1, totals);
}

} // namespace
