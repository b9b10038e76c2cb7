/*
 * Describes the ledger query window, marks its unpaid lines in the grid and fills the totals of
 * its printed report. The base form works from the description; this class adds a cell style hook
 * and the report's extra label. The totals come from separate queries by period and state, so they
 * do not follow the other conditions of the list.
 */
#include "fees/jfmxcx.h"

#include "fees/jfmxcxreport.h"
#include "platform/system/money.h"
#include "platform/widgets/dateedit.h"

WindowInstance<TjfmxcxForm> jfmxcxForm;

namespace {

const QString kOnAccount = QStringLiteral("挂账");
const QString kWaived = QStringLiteral("免除");
// Zero-based positions in the dataset's columns, hidden ones counted. They must move with the
// query's fields and with the widths in paymentDetailList, where entry 7 is the money column.
constexpr int kStateColumn = 5;
constexpr int kAmountColumn = 7;

RecordListForm::Description paymentDetailList()
{
    using records::FilterField;
    RecordListForm::Description d;
    d.name = QStringLiteral("jfmxcxForm");
    d.caption = QStringLiteral("缴费明细查询");
    d.size = {860, 520};
    d.dataset = &TwexarDMForm::ADOQ_jfmxcx;
    d.dateCaption = QStringLiteral("日期：");
    d.filters = {
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人："), QStringLiteral("老人")),
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("类型："), QStringLiteral("类型"),
                          QStringLiteral("所有类型"))
            .withItems({QStringLiteral("初始费用"), QStringLiteral("入住费"), QStringLiteral("阶段性费用"),
                        QStringLiteral("特殊服务费"), QStringLiteral("请假退款")}),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("状态："), QStringLiteral("状态"), QStringLiteral("所有"))
            .withItems({QStringLiteral("交款"), kOnAccount, kWaived}),
        FilterField::list(QStringLiteral("ComboBox3"), QStringLiteral("收款人："), QStringLiteral("操作员"),
                          QStringLiteral("所有人员"))
            .itemsFrom(QStringLiteral("select [操作人员] from [操作人员]")),
    };
    d.columns = {ui::GridColumn::hide(), ui::GridColumn::hide(), 80, 80, 80, 60, 60, ui::GridColumn(70).money(), 70, 300,
                 ui::GridColumn::hide()};
    d.buttons = {RecordListForm::Button::print(), RecordListForm::Button::exit()};
    d.doubleClick.clear();
    return d;
}

} // namespace

QString LedgerStateTotal(db::Dataset& query, const QString& from, const QString& to, const QString& state)
{
    // Both ends of the period are included. The sum over no rows is null, which becomes a zero
    // amount. The query is closed after reading, so one dataset can serve several totals in turn.
    query.setSql(QStringLiteral("select sum([金额]) from [老人缴费明细] where [日期]>=:time1 and [日期]<=:time2 and [状态]=:zt"));
    query.setParam(QStringLiteral("time1"), from);
    query.setParam(QStringLiteral("time2"), to);
    query.setParam(QStringLiteral("zt"), state);
    query.open();
    const Money total = Money::fromVariant(query.value(0));
    query.close();
    return total.text();
}

TjfmxcxForm::TjfmxcxForm(QWidget* parent) : RecordListForm(paymentDetailList(), parent) {}

void TjfmxcxForm::buildControls()
{
    RecordListForm::buildControls();
    // Lines on account are blue, waived ones red; both have their amount struck out.
    DBGrid1->setCellStyleHook([this](int row, int column) -> std::optional<ui::CellStyle> {
        // An empty result leaves the cell in the grid's normal style, which is the case for the
        // other columns and for lines in other states.
        if (column != kStateColumn && column != kAmountColumn)
            return std::nullopt;
        // The state is read from the painted row, not the current one, so the amount cell can be
        // styled by a value from another column.
        const QString state = Dataset().valueAt(row, kStateColumn).toString();
        if (state != kOnAccount && state != kWaived)
            return std::nullopt;
        if (column == kAmountColumn)
            return ui::CellStyle{.background = {}, .text = Qt::black, .strikeOut = true};
        return ui::CellStyle{.background = {}, .text = state == kOnAccount ? QColor(Qt::blue) : QColor(Qt::red)};
    });
}

ListReport* TjfmxcxForm::Report() const { return jfmxcxreportForm; }

// The totals over the whole period, beside the list's own labels.
void TjfmxcxForm::FillReport(ListReport&)
{
    // The three totals share one dataset, so each is taken as text before the next call replaces
    // the query.
    db::Dataset& change = wexarDMForm->ADOQ_change;
    const QString from = DateEdit1->text();
    const QString to = DateEdit2->text();
    const QString paid = LedgerStateTotal(change, from, to, QStringLiteral("交款"));
    const QString onAccount = LedgerStateTotal(change, from, to, kOnAccount);
    const QString waived = LedgerStateTotal(change, from, to, kWaived);
    // Written to the window that Report() returns; QRLabel13 is the extra label declared in that
    // report's layout.
    jfmxcxreportForm->QRLabel13->setText(QStringLiteral("交款合计：") + paid + QStringLiteral("    挂账合计：") + onAccount
                                         + QStringLiteral("    免除合计：") + waived);
}
