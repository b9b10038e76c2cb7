/*
 * Shows the arrears list and rebuilds it on request. RebuildFromMenu reads the refund threshold,
 * has the list refilled under a wait window and leaves the search empty; the base form handles the
 * quick search, and Report() supplies the printout.
 */
#include "fees/lrqfqd.h"

#include "admin/housekeeping.h"
#include "common/ysgc.h"
#include "fees/lrqfqdreport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

WindowInstance<TlrqfqdForm> lrqfqdForm;

namespace {

RecordListForm::Description arrearsList()
{
    using Button = RecordListForm::Button;
    RecordListForm::Description d;
    d.name = QStringLiteral("lrqfqdForm");
    d.caption = QStringLiteral("老人欠费清单");
    d.size = {860, 500};
    d.dataset = &TwexarDMForm::ADODS_lrqfqd;
    d.dateRange = false;
    // The typed text is looked for in these columns, in this order.
    d.quickSearch = records::FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人查询："), QStringLiteral("合同号"))
                        .orIn({QStringLiteral("老人"), QStringLiteral("楼宇"), QStringLiteral("房间"), QStringLiteral("床位")})
                        .wide(120);
    d.columns = {ui::GridColumn::hide(), 80, 80, 50, 80, 70, 50, ui::GridColumn(80).money(), 310};
    d.buttons = {Button::print(), Button::exit()};
    d.doubleClick.clear();
    return d;
}

int RefundThreshold()
{
    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    // A parameter table with no row gives a threshold of 0 days.
    const int days = parameters.isEmpty() ? 0 : parameters.value(QStringLiteral("退费天数")).toInt();
    parameters.close();
    return days;
}

} // namespace

TlrqfqdForm::TlrqfqdForm(QWidget* parent) : RecordListForm(arrearsList(), parent) {}

void TlrqfqdForm::buildControls()
{
    RecordListForm::buildControls();
    Edit1 = QuickSearch;
}

void TlrqfqdForm::RebuildFromMenu()
{
    // A filter left by an earlier search is dropped before the list is refilled.
    Dataset().setFiltered(false);
    const int refundDays = RefundThreshold();
    {
        // The inner block ends the waiting state: the wait window goes first, then the cursor is
        // restored, even when the refill throws. The search box is cleared only after that.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const TysgcForm::Scope waiting(ysgcForm, QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"));
        RefillArrearsList(refundDays);
    }
    Edit1->clear();
}

ListReport* TlrqfqdForm::Report() const { return lrqfqdreportForm; }
