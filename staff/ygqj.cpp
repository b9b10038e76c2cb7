/*
 * Sets up the staff leave list by handing RecordListForm a description of its data set, filter,
 * columns and buttons, and names the editor and the report that belong to it.
 */
#include "staff/ygqj.h"

#include "staff/ygqjreport.h"
#include "staff/ygqjs.h"

WindowInstance<TygqjForm> ygqjForm;

namespace {

RecordListForm::Description staffLeaveList()
{
    RecordListForm::Description d;
    d.name = QStringLiteral("ygqjForm");
    d.caption = QStringLiteral("员工请假");
    d.size = {860, 500};
    d.dataset = &TwexarDMForm::ADOQ_ygqj;
    d.dateCaption = QStringLiteral("请假日期：");
    d.filters = {records::FilterField::text(QStringLiteral("Edit1"), QStringLiteral("员工姓名："), QStringLiteral("员工姓名"))};
    // Matched to the grid by position: the first column is hidden and seven widths follow.
    d.columns = {ui::GridColumn::hide(), 90, 90, 90, 120, 230, 90, 90};
    d.buttons = RecordListForm::toolBar(QStringLiteral("请假"));
    d.recordWord = QStringLiteral("请假记录");
    return d;
}

} // namespace

TygqjForm::TygqjForm(QWidget* parent) : RecordListForm(staffLeaveList(), parent) {}

void TygqjForm::ShowEditor(bool adding)
{
    // The editor has to be filled before showModal; for a correction it reads the leave from this
    // list's own data set.
    if (adding)
        ygqjsForm->OpenForAdd();
    else
        ygqjsForm->OpenForEdit(Dataset());
    ui::showModal(ygqjsForm);
}

ListReport* TygqjForm::Report() const { return ygqjreportForm; }
