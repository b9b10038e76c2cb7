/*
 * Opens a fee list on the ADODS_jslr dataset in settlement mode 4 and connects its button to the
 * inherited SettleCurrent; the button is looked up by name, so the inherited buildControls must
 * come first.
 */
#include "fees/tzjk.h"

#include <QAbstractButton>

WindowInstance<TtzjkForm> tzjkForm;

// Unlike the other fee lists, no column is drawn green.
TtzjkForm::TtzjkForm(QWidget* parent)
    : FeeListForm(Declared(QStringLiteral("tzjkForm"), QStringLiteral("退住结款"), &TwexarDMForm::ADODS_jslr,
                           QStringLiteral("BitBtn1"), QStringLiteral("结算"), QStringLiteral("BitBtn2")),
                  4, parent)
{}

void TtzjkForm::buildControls()
{
    FeeListForm::buildControls();
    connect(NamedButton(QStringLiteral("BitBtn1")), &QAbstractButton::clicked, this, &TtzjkForm::BitBtn1Click);
}

void TtzjkForm::BitBtn1Click() { SettleCurrent(); }
