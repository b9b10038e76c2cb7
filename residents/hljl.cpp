/*
 * Sets up the list window for nursing records and connects it with its editor and its report. The
 * behaviour of the list comes from RecordListForm, driven by the description built here.
 */
#include "residents/hljl.h"

#include "platform/widgets/interaction.h"
#include "residents/hljlreport.h"
#include "residents/hljls.h"

WindowInstance<ThljlForm> hljlForm;

namespace {

// The column entries go by position, so a change in the dataset's field order must be followed
// here.
RecordListForm::Description nursingList()
{
    using records::FilterField;
    using ui::GridColumn;
    RecordListForm::Description d;
    d.name = QStringLiteral("hljlForm");
    d.caption = QStringLiteral("护理记录");
    d.size = {820, 480};
    d.dataset = &TwexarDMForm::ADOQ_lrhlqk;
    d.dateCaption = QStringLiteral("护理日期：");
    d.filters = {FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人姓名："), QStringLiteral("老人"))};
    // [编号] [合同号] [日期] [老人] [健康情况] [护理及用药情况]
    d.columns = {GridColumn::hide(), GridColumn::hide(), 90, 90, 222, 360};
    d.buttons = RecordListForm::toolBar(QStringLiteral("护理"));
    d.noun = QStringLiteral("护理记录");
    d.recordWord = QStringLiteral("护理记录");
    return d;
}

} // namespace

ThljlForm::ThljlForm(QWidget* parent) : RecordListForm(nursingList(), parent) {}

void ThljlForm::ShowEditor(bool adding)
{
    // The list names no resident for a new record. The editor therefore starts with an empty name
    // and refuses to save until one is chosen.
    if (adding)
        hljlsForm->OpenForAdd(QString(), QString(), RecordEditor::FromList);
    else
        hljlsForm->OpenForEdit(Dataset(), RecordEditor::FromList);
    ui::showModal(hljlsForm);
}

ListReport* ThljlForm::Report() const { return hljlreportForm; }
