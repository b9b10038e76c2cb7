/*
 * Edits one row of [特殊费用信息], leaving nearly all the work to FeeItemEditor. This class supplies the
 * labels, the column names and the two SQL statements.
 */
#include "admin/tsfysz.h"

#include "platform/widgets/currencyedit.h"

#include <QLineEdit>

WindowInstance<TtsfyszForm> tsfyszForm;

TtsfyszForm::TtsfyszForm(QWidget* parent)
    : FeeItemEditor(QStringLiteral("tsfyszForm"), QStringLiteral("特殊费用设置"), QStringLiteral("项目："), parent)
{}

void TtsfyszForm::buildControls()
{
    FeeItemEditor::buildControls();
    // Called directly after the base's fields, as this kind has none of its own to put between.
    addAmountAndRemark(QStringLiteral("价格："));
}

void TtsfyszForm::OpenForAdd() { prepareNew(); }

void TtsfyszForm::OpenForEdit(const db::Dataset& prices) { prepareRow(prices, QStringLiteral("项目"), QStringLiteral("价格")); }

void TtsfyszForm::BitBtn1Click()
{
    if (!codeAndNameGiven())
        return;
    // Just :xm and :jg are passed here; store() adds :bm and :sm and picks the statement by
    // AddMode.
    store(QStringLiteral("[特殊费用信息]"),
          QStringLiteral("insert into [特殊费用信息] ([编码],[项目],[价格],[说明]) values(:bm,:xm,:jg,:sm)"),
          QStringLiteral("update [特殊费用信息] set [项目]=:xm,[价格]=:jg,[说明]=:sm where [编码]=:bm"),
          {{QStringLiteral("xm"), Edit2->text().trimmed()}, {QStringLiteral("jg"), CurrencyEdit1->value()}});
}
