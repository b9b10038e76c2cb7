/*
 * Adds a kind and an amount to the shared staff record fields and saves the whole as a row of
 * 员工奖惩. The shared steps of the base class run first in building, opening and collecting values,
 * and this class then completes each with its two fields.
 */
#include "staff/ygjcs.h"

#include "platform/db/dataset.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "staff/employees.h"
#include "staff/ygjc.h"

#include <QLineEdit>

WindowInstance<TygjcsForm> ygjcsForm;

TygjcsForm::TygjcsForm(QWidget* parent)
    : StaffRecordEditor(QStringLiteral("ygjcsForm"), QStringLiteral("员工奖惩"), QSize(360, 300), parent)
{}

void TygjcsForm::buildControls()
{
    StaffRecordEditor::buildControls();
    ComboBox2 = new ui::PickList(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    // Comes last, because it places the two fields just made along with the shared ones.
    layOut(QStringLiteral("日期："), QStringLiteral("奖惩原因："),
           {{QStringLiteral("奖惩类型："), ComboBox2}, {QStringLiteral("金额："), CurrencyEdit1}});
}

void TygjcsForm::OpenForAdd()
{
    openNew();
    employees::FillFromDictionary(ComboBox2, QStringLiteral("奖惩类型"));
    CurrencyEdit1->setValue(0);
}

void TygjcsForm::OpenForEdit(const db::Dataset& row)
{
    openStored(row, QStringLiteral("日期"), QStringLiteral("奖惩原因"));
    // Filled before the stored kind is set, so that the text lands on the finished list.
    employees::FillFromDictionary(ComboBox2, QStringLiteral("奖惩类型"));
    ComboBox2->setStoredText(row.text(QStringLiteral("奖惩类型")));
    CurrencyEdit1->setValue(row.value(QStringLiteral("金额")).toDouble());
}

bool TygjcsForm::CheckInput()
{
    // The chain stops at the first check that fails, so the user gets one message at a time. The
    // date is checked last although it stands second on the form.
    return employeeChosen(QStringLiteral("请选择奖惩员工！"))
           && (!ComboBox2->text().trimmed().isEmpty() || Refuse(ComboBox2, QStringLiteral("请选择奖惩类型！")))
           && reasonGiven(QStringLiteral("请输入奖惩原因！")) && dateGiven(QStringLiteral("奖惩日期不正确！"));
}

void TygjcsForm::Save()
{
    // Starts with :ygxm and :sm, plus :czy and :czrq for an add; the four values below bring the
    // insert to its eight.
    db::Params values = commonValues();
    values.insert(QStringLiteral("rq"), DateEdit1->text().trimmed());
    values.insert(QStringLiteral("jclx"), ComboBox2->text().trimmed());
    values.insert(QStringLiteral("jcyy"), Edit1->text().trimmed());
    values.insert(QStringLiteral("je"), CurrencyEdit1->money().toVariant());
    // The update's :bh is not among these values, so WriteRecord has to supply the key of the
    // record being edited.
    WriteRecord(
        QStringLiteral("insert into [员工奖惩] ([员工姓名],[日期],[奖惩类型],[奖惩原因],[金额],[说明],[操作员],[操作日期]) "
                       "values(:ygxm,:rq,:jclx,:jcyy,:je,:sm,:czy,:czrq)"),
        QStringLiteral("update [员工奖惩] set [员工姓名]=:ygxm,[日期]=:rq,[奖惩类型]=:jclx,[奖惩原因]=:jcyy,[金额]=:je,"
                       "[说明]=:sm where [编号]=:bh"),
        values);
}

RecordListForm* TygjcsForm::ListWindow() const { return ygjcForm; }
