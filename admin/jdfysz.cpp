/*
 * Edits a fee that applies to a dated period. The base class handles the code, name, amount and
 * remark, and this class adds the two dates around them. Saving checks code and name, then each
 * date, then their order, and hands both SQL statements to store().
 */
#include "admin/jdfysz.h"

#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"

#include <QLineEdit>

WindowInstance<TjdfyszForm> jdfyszForm;

TjdfyszForm::TjdfyszForm(QWidget* parent)
    : FeeItemEditor(QStringLiteral("jdfyszForm"), QStringLiteral("阶段性费用设置"), QStringLiteral("名称："), parent)
{}

void TjdfyszForm::buildControls()
{
    FeeItemEditor::buildControls();
    DateEdit1 = addField<ui::DateEdit>(QStringLiteral("起始日期："), QStringLiteral("DateEdit1"));
    DateEdit2 = addField<ui::DateEdit>(QStringLiteral("截止日期："), QStringLiteral("DateEdit2"));
    // Added after the dates, so the amount and the remark follow the period.
    addAmountAndRemark(QStringLiteral("费用："));
}

void TjdfyszForm::OpenForAdd()
{
    prepareNew();
    DateEdit1->setDate(sys::today());
    DateEdit2->setDate(sys::today());
}

void TjdfyszForm::OpenForEdit(const db::Dataset& fees)
{
    prepareRow(fees, QStringLiteral("名称"), QStringLiteral("费用"));
    DateEdit1->setDate(sys::parseDate(fees.value(QStringLiteral("起始日期"))));
    DateEdit2->setDate(sys::parseDate(fees.value(QStringLiteral("截止日期"))));
}

void TjdfyszForm::BitBtn1Click()
{
    if (!codeAndNameGiven())
        return;
    // The fee rules count the period's days, so both ends must be real dates.
    if (!DateEdit1->isValid()) {
        refuse(QStringLiteral("起始日期不正确！"), DateEdit1);
        return;
    }
    // Both dates are proved valid before they are compared, since incomplete texts would not sort
    // as dates.
    if (!DateEdit2->isValid()) {
        refuse(QStringLiteral("截止日期不正确！"), DateEdit2);
        return;
    }
    // "yyyy-mm-dd" texts order as the dates do.
    if (DateEdit1->text() > DateEdit2->text()) {
        // A start of 2024-05-02 with an end of 2024-05-01 is refused; equal dates pass as a period
        // of one day.
        refuse(QStringLiteral("截止日期不能小于起始日期！"), DateEdit2);
        return;
    }
    // Both statements also name :bm and :sm, which are not in the list passed here, so store() has
    // to supply them.
    store(QStringLiteral("[阶段费用信息]"),
          QStringLiteral("insert into [阶段费用信息] ([编码],[名称],[起始日期],[截止日期],[费用],[说明])"
                         " values(:bm,:mc,:qsrq,:jzrq,:fy,:sm)"),
          QStringLiteral("update [阶段费用信息] set [名称]=:mc,[起始日期]=:qsrq,[截止日期]=:jzrq,[费用]=:fy,[说明]=:sm"
                         " where [编码]=:bm"),
          {{QStringLiteral("mc"), Edit2->text().trimmed()},
           {QStringLiteral("qsrq"), DateEdit1->text()},
           {QStringLiteral("jzrq"), DateEdit2->text()},
           {QStringLiteral("fy"), CurrencyEdit1->value()}});
}
