/*
 * Sets up the general record list for rewards and penalties, with a date range and two filters,
 * and names the editor and the report that go with it.
 */
#include "staff/ygjc.h"

#include "staff/ygjcreport.h"
#include "staff/ygjcs.h"

WindowInstance<TygjcForm> ygjcForm;

namespace {

RecordListForm::Description rewardList()
{
    using records::FilterField;
    RecordListForm::Description d;
    d.name = QStringLiteral("ygjcForm");
    d.caption = QStringLiteral("员工奖惩");
    d.size = {860, 500};
    d.dataset = &TwexarDMForm::ADOQ_ygjc;
    d.dateCaption = QStringLiteral("奖惩日期：");
    // The kinds are queried in the order of their 编号, so the list follows the stored numbering and
    // not the text.
    d.filters = {
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("员工姓名："), QStringLiteral("员工姓名")),
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("奖惩类型："), QStringLiteral("奖惩类型"),
                          QStringLiteral("所有类型"))
            .itemsFrom(QStringLiteral("select [内容] from [奖惩类型] order by [编号]"))
            .atOnce(),
    };
    // Matched by position: the first column is hidden and the sixth is the money amount.
    d.columns = {ui::GridColumn::hide(), 80, 80, 80, 120, ui::GridColumn(80).money(), 200, 80, 80};
    d.buttons = RecordListForm::toolBar(QStringLiteral("奖惩"));
    d.recordWord = QStringLiteral("奖惩记录");
    return d;
}

} // namespace

TygjcForm::TygjcForm(QWidget* parent) : RecordListForm(rewardList(), parent) {}

// Prepares the shared editor window for the chosen mode first and only then shows it modally.
void TygjcForm::ShowEditor(bool adding)
{
    if (adding)
        ygjcsForm->OpenForAdd();
    else
        ygjcsForm->OpenForEdit(Dataset());
    ui::showModal(ygjcsForm);
}

ListReport* TygjcForm::Report() const { return ygjcreportForm; }
