/*
 * Describes the discharge list to the common list window and sends its add and modify actions to
 * the discharge dialog.
 */
#include "residents/bltz.h"

#include "platform/widgets/interaction.h"
#include "residents/bltzreport.h"
#include "residents/bltzs.h"

WindowInstance<TbltzForm> bltzForm;

namespace {

RecordListForm::Description dischargeList()
{
    RecordListForm::Description d;
    d.name = QStringLiteral("bltzForm");
    d.caption = QStringLiteral("办理退住");
    d.size = {780, 460};
    d.dataset = &TwexarDMForm::ADODS_bltz;
    d.dateRange = false;
    d.columns = {70, 70, 50, 70, 70, 70, 70, 70, 50, 150};
    using Button = RecordListForm::Button;
    d.buttons = {Button::add(QStringLiteral("办理")), Button::modify(), Button::print(), Button::exit()};
    return d;
}

} // namespace

TbltzForm::TbltzForm(QWidget* parent) : RecordListForm(dischargeList(), parent) {}

void TbltzForm::ShowEditor(bool adding)
{
    // The dialog is one shared instance, so it must be filled for the case at hand before each
    // showing, or it would still hold the previous record.
    if (adding)
        bltzsForm->PrepareNew();
    else
        bltzsForm->PrepareCorrection(Dataset());
    ui::showModal(bltzsForm);
}

ListReport* TbltzForm::Report() const { return bltzreportForm; }
