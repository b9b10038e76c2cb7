/*
 * Describes the list of bank movements to the general record list form: its query, date range,
 * filters, columns and buttons. The base form works from that description; this class adds the
 * link to the printed report. For a print it supplies totals queried separately from the rows on
 * screen.
 */
#include "fees/lryhqd.h"

#include "fees/lryhqdreport.h"
#include "fees/residentbank.h"
#include "platform/widgets/dateedit.h"

WindowInstance<TlryhqdForm> lryhqdForm;

namespace {

RecordListForm::Description bankList()
{
    using records::FilterField;
    RecordListForm::Description d;
    d.name = QStringLiteral("lryhqdForm");
    d.caption = QStringLiteral("老人银行清单");
    d.size = {900, 520};
    d.dataset = &TwexarDMForm::ADOQ_lryhqd;
    d.dateForm = records::DateForm::DateTimes;
    d.dateCaption = QStringLiteral("查询日期：");
    // Each filter pairs a control with the column it narrows. 消费 is offered as well, though
    // SaveBankMovement writes only 存款 and 取款 rows. The operators come from their table.
    d.filters = {
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人："), QStringLiteral("老人")),
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("类型："), QStringLiteral("清单类型"),
                          QStringLiteral("所有类型"))
            .withItems({QStringLiteral("存款"), QStringLiteral("取款"), QStringLiteral("消费")}),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("操作员："), QStringLiteral("操作员"),
                          QStringLiteral("所有人员"))
            .itemsFrom(QStringLiteral("select [操作人员] from [操作人员]")),
    };
    const ui::GridColumn hidden = ui::GridColumn::hide();
    const ui::GridColumn money = ui::GridColumn(75).money();
    // (autonumber) [合同号] [老人] [清单类型] [发生金额] [剩余金额] [结算方式] [存取款人] [与老人关系]
    // [存取日期] [操作员] [操作时间]
    d.columns = {hidden, hidden, 75, 75, money, money, 75, 75, 75, 75, 75, 122};
    d.buttons = {RecordListForm::Button::print(), RecordListForm::Button::exit()};
    d.doubleClick.clear();
    return d;
}

} // namespace

TlryhqdForm::TlryhqdForm(QWidget* parent) : RecordListForm(bankList(), parent) {}

// The same shared report object that FillReport writes its totals to, which is why FillReport can
// ignore its argument.
ListReport* TlryhqdForm::Report() const { return lryhqdreportForm; }

// The range's totals cover every resident and type, whatever the conditions show.
void TlryhqdForm::FillReport(ListReport&)
{
    db::Connection& c = wexarDMForm->mainADOC;
    // The dates are read from the controls as text; BankTotalInRange adds the first and last
    // second of the day to them.
    const QString from = DateEdit1->text();
    const QString to = DateEdit2->text();
    lryhqdreportForm->ShowTotals(fees::BankTotalInRange(c, from, to, QStringLiteral("存款")),
                                 fees::BankTotalInRange(c, from, to, QStringLiteral("取款")),
                                 fees::BankTotalInRange(c, from, to, QStringLiteral("消费")));
}
