/*
 * Sets up the list window for the visitor log and connects it with its editor and its report.
 * RecordListForm runs the list from the description built here.
 */
#include "residents/lfdj.h"

#include "residents/lfdjreport.h"
#include "residents/lfdjs.h"

WindowInstance<TlfdjForm> lfdjForm;

namespace {

RecordListForm::Description visitorLog()
{
    using records::FilterField;
    RecordListForm::Description d;
    d.name = QStringLiteral("lfdjForm");
    d.caption = QStringLiteral("来访登记");
    d.size = {852, 566};
    d.dataset = &TwexarDMForm::ADOQ_lfdj;
    // Visits are recorded with their time of day, so the range is chosen by date and time.
    d.dateForm = records::DateForm::DateTimes;
    d.dateCaption = QStringLiteral("来访日期：");
    d.filters = {FilterField::text(QStringLiteral("Edit1"), QStringLiteral("受访老人："), QStringLiteral("受访老人")),
                 FilterField::text(QStringLiteral("Edit2"), QStringLiteral("来访人："), QStringLiteral("来访人"))};
    // One shared entry hides the record and contract numbers. The thirteen entries below match the
    // dataset's fields by position.
    const ui::GridColumn hidden = ui::GridColumn::hide();
    // 编号, 合同号, 受访老人, 楼宇名称, 房间号, 来访人, 证件号码, 联系电话, 来访人数, 来访时间, 离开时间, 备注, 操作员.
    d.columns = {hidden, hidden, 70, 70, 60, 70, 90, 90, 60, 98, 98, 150, 70};
    d.buttons = RecordListForm::toolBar(QStringLiteral("来访"));
    d.deleteQuestion = QStringLiteral("确定删除该来访信息吗？");
    return d;
}

} // namespace

TlfdjForm::TlfdjForm(QWidget* parent) : RecordListForm(visitorLog(), parent) {}

// The editor is filled before it is shown. For a change it reads the row on which the list's
// dataset stands.
void TlfdjForm::ShowEditor(bool adding)
{
    if (adding)
        lfdjsForm->OpenForAdd();
    else
        lfdjsForm->OpenForEdit(Dataset());
    ui::showModal(lfdjsForm);
}

ListReport* TlfdjForm::Report() const { return lfdjreportForm; }
