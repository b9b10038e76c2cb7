/*
 * Describes a two-tab list of stock documents, with print and exit as its buttons, to
 * RecordListForm and heads its report. Report gives the report window, and FillReport writes the
 * heading for the tab on show and the print time into that same window.
 */
#include "staff/spjthcx.h"

#include "platform/system/clock.h"
#include "staff/spjthreport.h"

#include <QTabWidget>

WindowInstance<TspjthcxForm> spjthcxForm;

namespace {

RecordListForm::Description stockStatistics()
{
    using Button = RecordListForm::Button;
    RecordListForm::Description d;
    d.name = QStringLiteral("spjthcxForm");
    d.caption = QStringLiteral("货品出入库统计");
    d.size = {860, 520};
    d.dataset = &TwexarDMForm::ADOQ_spjk;
    d.secondDataset = &TwexarDMForm::ADOQ_spck;
    // Captions follow the datasets: the first belongs to ADOQ_spjk, the second to ADOQ_spck.
    // FillReport relies on this order when it takes tab 0 for stock in.
    d.tabCaptions = {QStringLiteral("入库货品"), QStringLiteral("出库货品")};
    d.dateCaption = QStringLiteral("查询日期：");
    d.filters = {records::FilterField::text(QStringLiteral("Edit1"), QStringLiteral("货品查询："), QStringLiteral("商品编号"))
                     .orIn({QStringLiteral("商品名称")})};
    d.queryButton = QStringLiteral("BitBtn1");
    // Ten entries by position; the first and the last column are hidden.
    d.columns = {ui::GridColumn::hide(), 80, 80, 110, 70, 70, 70, 80, 172, ui::GridColumn::hide()};
    d.buttons = {Button::print(), Button::exit()};
    d.doubleClick.clear();
    return d;
}

} // namespace

TspjthcxForm::TspjthcxForm(QWidget* parent) : RecordListForm(stockStatistics(), parent) {}

ListReport* TspjthcxForm::Report() const { return spjthreportForm; }

void TspjthcxForm::FillReport(ListReport&)
{
    const bool stockIn = PageControl1->currentIndex() == 0;
    spjthreportForm->QRLabel1->setText(stockIn ? QStringLiteral("货品进库情况") : QStringLiteral("货品出库情况"));
    spjthreportForm->QRLabel3->setText(QStringLiteral("打印时间：") + sys::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       + QStringLiteral("    "));
}
