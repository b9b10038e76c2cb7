/*
 * Common part of the lists from which a resident's fees are settled. Declared builds the
 * description handed to the constructor, and SettleCurrent opens the settlement for the current
 * row in the mode fixed at construction.
 */
#include "fees/feelist.h"

#include "common/residentcolumns.h"
#include "fees/yj.h"

FeeListForm::FeeListForm(const Description& description, int feeMode, QWidget* parent)
    : RecordListForm(description, parent), feeMode_(feeMode)
{}

void FeeListForm::buildControls()
{
    // The base builds its controls first; the resident columns are then set on its grid.
    RecordListForm::buildControls();
    SetResidentListColumns(DBGrid1);
}

RecordListForm::Description FeeListForm::Declared(const QString& name, const QString& caption, db::Dataset TwexarDMForm::*dataset,
                                                  const QString& payButton, const QString& payCaption, const QString& closeButton)
{
    Description d;
    d.name = name;
    d.caption = caption;
    d.size = {792, 486};
    d.dataset = dataset;
    d.dateRange = false;
    d.buttonsAt = Place::Bottom;
    d.buttons = {Button::own(payButton, payCaption), Button::exit(closeButton, QStringLiteral("关闭"))};
    // Names the pay button, so a double click and the button stand for the same action.
    d.doubleClick = payButton;
    return d;
}

void FeeListForm::SettleCurrent()
{
    if (!HasRow())
        return;
    if (const QString refusal = SettlementRefusal(); !refusal.isEmpty()) {
        ui::showWarning(refusal);
        return;
    }
    const db::Dataset& list = Dataset();
    ShowSettlement(feeMode_, list.text(QStringLiteral("合同号")), list.text(QStringLiteral("姓名")));
}

// An empty text lets the settlement open; any other text is shown as a warning and stops it.
QString FeeListForm::SettlementRefusal() const { return QString(); }
