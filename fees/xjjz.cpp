/*
 * Describes the cash-book list to the generic record list and adds the rule that separates manual
 * entries from the rest. The description supplies dataset, filters, columns and buttons; the
 * overrides supply the editor, the report and the row rule. One test, onManualEntry, decides both
 * which buttons are enabled and whether a deletion is refused, so the two cannot disagree.
 */
#include "fees/xjjz.h"

#include "fees/cashbook.h"
#include "fees/xjjzreport.h"
#include "fees/xjjzs.h"
#include "platform/widgets/interaction.h"

WindowInstance<TxjjzForm> xjjzForm;

namespace {

RecordListForm::Description cashBookList()
{
    using records::FilterField;
    using ui::GridColumn;
    RecordListForm::Description d;
    d.name = QStringLiteral("xjjzForm");
    d.caption = QStringLiteral("现金记账");
    d.size = {1000, 540};
    d.dataset = &TwexarDMForm::ADOQ_lrxjjz;
    d.dateCaption = QStringLiteral("查询日期：");
    // Each filter gives its control name, its caption and the dataset column it narrows. The types
    // are a fixed list, while the receivers are read from a table.
    d.filters = {
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人："), QStringLiteral("老人")),
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("类型："), QStringLiteral("类型"),
                          QStringLiteral("所有类型"))
            .withItems({QStringLiteral("入住缴费"), QStringLiteral("月结缴费"), QStringLiteral("出院结算"),
                        QStringLiteral("老人银行"), QStringLiteral("现金记账")}),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("收款人："), QStringLiteral("收款人"),
                          QStringLiteral("所有人员"))
            .itemsFrom(QStringLiteral("select [操作人员] from [操作人员]")),
    };
    // Widths are matched to the dataset's columns by position: three hidden, six texts, seven
    // amounts and the remark make seventeen. A column added to or moved in the query needs the
    // same change here.
    const GridColumn hidden = GridColumn::hide();
    const GridColumn money = GridColumn(70).money();
    // [编号] [合同号] [单号] [类型] [收款日期] [结算日期] [老人] [收款人] [项目] [应收金额] [优惠金额]
    // [实收金额] [现金付款] [刷卡付款] [老人银行] [转账付款] [说明]
    d.columns = {hidden, hidden, hidden, 70, 70, 70, 70, 70, 100, money, money, money, money, money, money, money, 150};
    using Button = RecordListForm::Button;
    d.buttons = {Button::add(QStringLiteral("增加"), QStringLiteral("SpeedButton1")),
                 Button::modify(QStringLiteral("SpeedButton2")), Button::remove(QStringLiteral("SpeedButton3")),
                 Button::print(QStringLiteral("SpeedButton4")), Button::exit(QStringLiteral("SpeedButton5"))};
    // Refers to the modify button by its object name, which must stay the same as in the button
    // list above.
    d.doubleClick = QStringLiteral("SpeedButton2");
    d.noun = QStringLiteral("现金记账");
    d.recordWord = QStringLiteral("记账记录");
    return d;
}

} // namespace

TxjjzForm::TxjjzForm(QWidget* parent) : RecordListForm(cashBookList(), parent) {}

// The editor is prepared first and shown only if that succeeded; when its item list cannot be
// loaded it has already reported the error, and no window opens.
void TxjjzForm::ShowEditor(bool adding)
{
    const bool opened = adding ? xjjzsForm->OpenForAdd(QString(), QString(), RecordEditor::FromList)
                               : xjjzsForm->OpenForEdit(Dataset(), RecordEditor::FromList);
    if (opened)
        ui::showModal(xjjzsForm);
}

// HasRow is tested first so that the type is not read when the list has no current row; an empty
// list counts as not manual.
bool TxjjzForm::onManualEntry() const { return HasRow() && Dataset().text(QStringLiteral("类型")) == fees::kManualEntry; }

void TxjjzForm::ApplyRowRule()
{
    const bool manual = onManualEntry();
    EnableButton(QStringLiteral("SpeedButton2"), manual);
    EnableButton(QStringLiteral("SpeedButton3"), manual);
}

// Repeats the test behind the disabled button, so the refusal does not depend on the button's
// state alone.
QString TxjjzForm::DeleteRefusal() const { return onManualEntry() ? QString() : QStringLiteral("非现金记账类记录不能删除！"); }

ListReport* TxjjzForm::Report() const { return xjjzreportForm; }
