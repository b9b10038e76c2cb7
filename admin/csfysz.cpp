/*
 * Edits one admission fee item with a refund flag, on top of FeeItemEditor, which handles the
 * code, name, amount and remark. An open method fills the fields, then the OK button checks code
 * and name and hands store the statements for both adding and editing.
 */
#include "admin/csfysz.h"

#include "platform/db/dataset.h"
#include "platform/widgets/currencyedit.h"

#include <QCheckBox>
#include <QLineEdit>

WindowInstance<TcsfyszForm> csfyszForm;

TcsfyszForm::TcsfyszForm(QWidget* parent)
    : FeeItemEditor(QStringLiteral("csfyszForm"), QStringLiteral("初始费用设置"), QStringLiteral("项目："), parent)
{}

void TcsfyszForm::buildControls()
{
    FeeItemEditor::buildControls();
    CheckBox1 = new QCheckBox(QStringLiteral("出院退款"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    addRow(QString(), CheckBox1);
    addAmountAndRemark(QStringLiteral("金额："));
}

void TcsfyszForm::OpenForAdd()
{
    prepareNew();
    CheckBox1->setChecked(true);
}

void TcsfyszForm::OpenForEdit(const db::Dataset& items)
{
    prepareRow(items, QStringLiteral("项目"), QStringLiteral("金额"));
    // The flag is stored as a number: 0 or null shows unchecked, anything else checked.
    CheckBox1->setChecked(items.value(QStringLiteral("出院退款")).toInt() != 0);
}

void TcsfyszForm::BitBtn1Click()
{
    if (!codeAndNameGiven())
        return;
    // Both statements take the same parameters. :bm and :sm are missing from the list below, so
    // store has to bind them.
    store(QStringLiteral("[初始费用信息]"),
          QStringLiteral("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额],[说明]) values(:bm,:xm,:tk,:je,:sm)"),
          QStringLiteral("update [初始费用信息] set [项目]=:xm,[出院退款]=:tk,[金额]=:je,[说明]=:sm where [编码]=:bm"),
          {{QStringLiteral("xm"), Edit2->text().trimmed()},
           {QStringLiteral("tk"), CheckBox1->isChecked() ? 1 : 0},
           {QStringLiteral("je"), CurrencyEdit1->value()}});
}
