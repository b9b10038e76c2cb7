/*
 * Configures the generic record list for leaves and connects it to the leave editor, the leave
 * report and the deletion of a leave. leaveList describes the query, filters, columns and buttons
 * to the base class. The overrides supply what is particular to leaves, and a deletion is
 * announced by two signals carrying the resident's contract number.
 */
#include "residents/lrqj.h"

#include "platform/widgets/interaction.h"
#include "residents/leave.h"
#include "residents/lrqjreport.h"
#include "residents/lrqjs.h"

WindowInstance<TlrqjForm> lrqjForm;

namespace {

RecordListForm::Description leaveList()
{
    using records::FilterField;
    // Widths go by column position, so the 15 entries below must keep the order of the query's
    // fields. Hidden columns can still be read from the dataset, as DeleteCurrent does with [合同号].
    const ui::GridColumn hidden = ui::GridColumn::hide();
    RecordListForm::Description d;
    d.name = QStringLiteral("lrqjForm");
    d.caption = QStringLiteral("请假管理");
    d.size = {800, 480};
    d.dataset = &TwexarDMForm::ADOQ_lrqj;
    d.dateCaption = QStringLiteral("请假日期：");
    d.filters = {FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人姓名："), QStringLiteral("老人")),
                 FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"),
                                   QStringLiteral("所有状态"))
                     .withItems({kLeaveAway, kLeaveReturned, records::kSettledState})
                     .atOnce()};
    // [编号] [合同号] [老人] [状态] [楼宇] [房间] [报假日期] [销假日期] [天数] [天数1] [说明] [办理人]
    // [操作日期] [退款日期] [退款单号]
    d.columns = {hidden, hidden, 70, 50, 70, 70, 70, 70, 50, hidden, 150, 70, 70, 70, 70};
    d.buttons = RecordListForm::toolBar(QStringLiteral("请假"));
    d.noun = QStringLiteral("请假记录");
    d.recordWord = QStringLiteral("请假记录");
    d.settledLock = true;
    return d;
}

} // namespace

TlrqjForm::TlrqjForm(QWidget* parent) : RecordListForm(leaveList(), parent) {}

// The editor is filled before it is shown modally; an edit takes the row the list's dataset stands
// on.
void TlrqjForm::ShowEditor(bool adding)
{
    if (adding)
        lrqjsForm->OpenForAdd();
    else
        lrqjsForm->OpenForEdit(Dataset(), RecordEditor::FromList);
    ui::showModal(lrqjsForm);
}

void TlrqjForm::DeleteCurrent()
{
    // Read before the deletion, because afterwards the dataset no longer stands on this leave and
    // the signals would name the wrong resident.
    const QString contractNo = Dataset().text(QStringLiteral("合同号"));
    DeleteLeave(Dataset());
    emit ResidentTabChanged(ResidentTab::Leave, contractNo);
    emit LeaveChanged(contractNo);
}

ListReport* TlrqjForm::Report() const { return lrqjreportForm; }
