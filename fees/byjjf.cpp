/*
 * Lists residents for the initial fee and passes the current one to the shared settlement of
 * FeeListForm, with a refusal text if that fee is already marked as paid.
 */
#include "fees/byjjf.h"

#include "common/residentcolumns.h"

#include <QAbstractButton>

WindowInstance<TbyjjfForm> byjjfForm;

TbyjjfForm::TbyjjfForm(QWidget* parent)
    : FeeListForm(Declared(QStringLiteral("byjjfForm"), QStringLiteral("入住初始费用"), &TwexarDMForm::ADODS_szlr,
                           QStringLiteral("BitBtn1"), QStringLiteral("缴费"), QStringLiteral("BitBtn2")),
                  1, parent)
{}

void TbyjjfForm::buildControls()
{
    // The base builds first, because the lines below use its grid and button.
    FeeListForm::buildControls();
    DrawFirstColumnsGreen(DBGrid1);
    connect(NamedButton(QStringLiteral("BitBtn1")), &QAbstractButton::clicked, this, &TbyjjfForm::BitBtn1Click);
}

void TbyjjfForm::BitBtn1Click() { SettleCurrent(); }

QString TbyjjfForm::SettlementRefusal() const
{
    const db::Dataset& list = Dataset();
    // An empty text means there is no objection to settling.
    if (!list.value(QStringLiteral("初始费")).toBool())
        return QString();
    return QStringLiteral("老人“") + list.text(QStringLiteral("姓名")) + QStringLiteral("”已缴入住初始费用！");
}
