/*
 * Shows the special services as a filtered list and connects that list to its editor and its
 * report. Nearly all behaviour comes from RecordListForm, driven by the description serviceList()
 * builds; the class itself adds two overrides, which say which editor and which report belong to
 * it.
 */
#include "residents/tsfw.h"

#include "platform/widgets/interaction.h"
#include "residents/tsfwreport.h"
#include "residents/tsfws.h"

WindowInstance<TtsfwForm> tsfwForm;

namespace {

RecordListForm::Description serviceList()
{
    using records::FilterField;
    using ui::GridColumn;
    RecordListForm::Description d;
    d.name = QStringLiteral("tsfwForm");
    d.caption = QStringLiteral("特殊服务");
    d.size = {860, 480};
    d.dataset = &TwexarDMForm::ADOQ_lrtsfw;
    d.dateCaption = QStringLiteral("服务日期：");
    // The name filter takes typed text, while the state filter offers two fixed states besides the
    // entry for all of them.
    d.filters = {FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人姓名："), QStringLiteral("老人")),
                 FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"),
                                   QStringLiteral("所有状态"))
                     .withItems({QStringLiteral("新增"), QStringLiteral("已结算")})
                     .atOnce()};
    // [编号] [合同号] [服务日期] [老人] [状态] [服务项目] [金额] [说明] [操作员] [操作日期] [缴款日期] [缴款单号]
    d.columns = {GridColumn::hide(), GridColumn::hide(), 70, 70, 50, 118, GridColumn(60).money(), 150, 70, 70, 70, 70};
    d.buttons = RecordListForm::toolBar(QStringLiteral("服务"));
    d.noun = QStringLiteral("特殊服务");
    d.recordWord = QStringLiteral("服务记录");
    // Goes with the state 已结算 offered above: a settled service stays open to viewing but not to
    // change.
    d.settledLock = true;
    return d;
}

} // namespace

TtsfwForm::TtsfwForm(QWidget* parent) : RecordListForm(serviceList(), parent) {}

void TtsfwForm::ShowEditor(bool adding)
{
    // An add from the list has no resident yet, so contract number and name go in empty; an edit
    // reads the row the dataset stands on.
    if (adding)
        tsfwsForm->OpenForAdd(QString(), QString(), RecordEditor::FromList);
    else
        tsfwsForm->OpenForEdit(Dataset(), RecordEditor::FromList);
    ui::showModal(tsfwsForm);
}

ListReport* TtsfwForm::Report() const { return tsfwreportForm; }
