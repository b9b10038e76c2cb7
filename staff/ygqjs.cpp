/*
 * Editor for one staff leave, built on StaffRecordEditor, to which it adds a return date that may
 * stay empty. One of the two open methods fills the fields, CheckInput judges them, and Save turns
 * them into one parameter set that serves both the insert and the update.
 */
#include "staff/ygqjs.h"

#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "staff/employees.h"
#include "staff/ygqj.h"

WindowInstance<TygqjsForm> ygqjsForm;

TygqjsForm::TygqjsForm(QWidget* parent)
    : StaffRecordEditor(QStringLiteral("ygqjsForm"), QStringLiteral("员工请假"), QSize(360, 280), parent)
{}

void TygqjsForm::buildControls()
{
    StaffRecordEditor::buildControls();
    // DateEdit2 must exist before layOut, which receives it as the additional captioned field.
    DateEdit2 = new ui::DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    layOut(QStringLiteral("请假日期："), QStringLiteral("请假事由："), {{QStringLiteral("销假日期："), DateEdit2}});
}

void TygqjsForm::OpenForAdd()
{
    openNew();
    DateEdit2->clear();
}

void TygqjsForm::OpenForEdit(const db::Dataset& leave)
{
    openStored(leave, QStringLiteral("请假日期"), QStringLiteral("请假事由"));
    DateEdit2->setDate(sys::parseDate(leave.value(QStringLiteral("销假日期"))));
}

bool TygqjsForm::CheckInput()
{
    // The checks run left to right and stop at the first failure, so the user sees one message at
    // a time. An empty return date passes, but one that has been filled in must be valid.
    return employeeChosen(QStringLiteral("请选择请假员工！")) && reasonGiven(QStringLiteral("请输入请假事由！"))
           && dateGiven(QStringLiteral("请假日期不正确！"))
           && (DateEdit2->isEmpty() || DateEdit2->isValid()
               || Refuse(DateEdit2, QStringLiteral("销假日期不正确！"), ui::Icon::Error));
}

void TygqjsForm::Save()
{
    db::Params values = commonValues();
    values.insert(QStringLiteral("qjrq"), DateEdit1->text().trimmed());
    // The return date may be empty here, so it goes through DateOrNull; the leave date was
    // required by CheckInput and is passed as text.
    values.insert(QStringLiteral("xjrq"), employees::DateOrNull(DateEdit2->text()));
    values.insert(QStringLiteral("qjsy"), Edit1->text().trimmed());
    // The update does not set 操作员 or 操作日期, so a corrected leave keeps the operator and date of its
    // first entry.
    WriteRecord(QStringLiteral("insert into [员工请假] ([员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期]) "
                               "values(:ygxm,:qjrq,:xjrq,:qjsy,:sm,:czy,:czrq)"),
                QStringLiteral("update [员工请假] set [员工姓名]=:ygxm,[请假日期]=:qjrq,[销假日期]=:xjrq,[请假事由]=:qjsy,"
                               "[说明]=:sm where [编号]=:bh"),
                values);
}

RecordListForm* TygqjsForm::ListWindow() const { return ygqjForm; }
