/*
 * Opens a fee list on the ADODS_szlr dataset in settlement mode 2 and passes its button's click to
 * the inherited SettleCurrent; the inherited buildControls runs first because the grid and button
 * used afterwards come from it.
 */
#include "fees/rzjf.h"

#include "common/residentcolumns.h"

#include <QAbstractButton>

WindowInstance<TrzjfForm> rzjfForm;

TrzjfForm::TrzjfForm(QWidget* parent)
    : FeeListForm(Declared(QStringLiteral("rzjfForm"), QStringLiteral("入住缴费"), &TwexarDMForm::ADODS_szlr,
                           QStringLiteral("BitBtn1"), QStringLiteral("缴费"), QStringLiteral("BitBtn2")),
                  2, parent)
{}

void TrzjfForm::buildControls()
{
    FeeListForm::buildControls();
    DrawFirstColumnsGreen(DBGrid1);
    connect(NamedButton(QStringLiteral("BitBtn1")), &QAbstractButton::clicked, this, &TrzjfForm::BitBtn1Click);
}

void TrzjfForm::BitBtn1Click() { SettleCurrent(); }
