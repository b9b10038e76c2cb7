/*
 * Sets up the monthly settlement list on top of FeeListForm: the description names the dataset,
 * buttons and conditions, and the constructor passes it on with settlement mode 3. Pressing the
 * payment button leads to SettleCurrent, which works on the current row.
 */
#include "fees/fyjs.h"

#include "common/residentcolumns.h"

#include <QAbstractButton>

WindowInstance<TfyjsForm> fyjsForm;

namespace {

RecordListForm::Description monthlySettlementList()
{
    using records::FilterField;
    RecordListForm::Description d = FeeListForm::Declared(QStringLiteral("fyjsForm"), QStringLiteral("费用结算及续费"),
                                                          &TwexarDMForm::ADODS_jflr, QStringLiteral("BitBtn3"),
                                                          QStringLiteral("月结"), QStringLiteral("BitBtn4"));
    d.size = {852, 566};
    d.panel = RecordListForm::Panel::Group;
    // In the order the conditions join; the state list has no "all" item, so the
    // list always shows one state.
    d.filters = ResidentConditions(
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"), QString())
            .withItems({QStringLiteral("入住"), QStringLiteral("请假")}),
        QStringLiteral("成份："));
    return d;
}

} // namespace

TfyjsForm::TfyjsForm(QWidget* parent) : FeeListForm(monthlySettlementList(), 3, parent) {}

void TfyjsForm::buildControls()
{
    // The base builds the grid and the buttons, so it must run before they are coloured or looked
    // up by name. BitBtn3 has to match the name given to Declared.
    FeeListForm::buildControls();
    DrawFirstColumnsGreen(DBGrid1);
    connect(NamedButton(QStringLiteral("BitBtn3")), &QAbstractButton::clicked, this, &TfyjsForm::BitBtn3Click);
}

void TfyjsForm::BitBtn3Click() { SettleCurrent(); }
