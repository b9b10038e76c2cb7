/*
 * Edits one discharge record in a dialog: a new discharge, a correction, or a discharge for a
 * resident already chosen elsewhere. One of the Prepare methods must fill the dialog before it is
 * shown; it sets the inputs and also the sex, admission date and room details, which have no input
 * of their own. record() joins both into the one value that is checked and saved. RefreshCaller()
 * then announces the contract number to whoever follows the resident's state.
 */
#include "residents/bltzs.h"

#include "common/permissions.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/picklist.h"
#include "residents/bltz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TbltzsForm> bltzsForm;

namespace {

// Dates travel between the windows as "yyyy-mm-dd"; a missing one stays empty.
QString dateText(const QVariant& stored) { return sys::dateText(sys::parseDate(stored)); }

} // namespace

TbltzsForm::TbltzsForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("bltzsForm"), QStringLiteral("老人退住"), {360, 210});
}

void TbltzsForm::buildControls()
{
    RecordEditor::buildControls();
    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    CreatePickerButton();
    connect(SpeedButton1, &QToolButton::clicked, this, &TbltzsForm::SpeedButton1Click);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    ComboBox1 = new ui::PickList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The empty first argument leaves out the "all" item, so index 0 is the first discharge kind.
    ComboBox1->fill(QString(), DischargeKinds());
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));

    auto* fields = new QGridLayout;
    auto* resident = new QHBoxLayout;
    resident->addWidget(Edit1);
    resident->addWidget(SpeedButton1);
    fields->addWidget(new QLabel(QStringLiteral("老人姓名："), this), 0, 0);
    fields->addLayout(resident, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("退住日期："), this), 1, 0);
    fields->addWidget(DateEdit1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("退住类型："), this), 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("说明："), this), 3, 0);
    fields->addWidget(Edit2, 3, 1);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

// [老人信息] and [办理退住] name these columns alike.
void TbltzsForm::handOver(const db::Dataset& row)
{
    // These values have no input, so they are kept as members until record() collects them.
    // Whatever changes the resident must call this too, or the record would carry the previous
    // resident's room.
    Sex = row.text(QStringLiteral("性别"));
    AdmissionDate = dateText(row.value(QStringLiteral("入住日期")));
    Building = row.text(QStringLiteral("楼宇"));
    Room = row.text(QStringLiteral("房间"));
    Bed = row.text(QStringLiteral("床位"));
}

void TbltzsForm::PrepareNew()
{
    // The dialog is reused, so what an earlier resident left, shown or hidden, must be cleared.
    // The contract number is handed over empty; ResidentPicked() fills it.
    Edit1->clear();
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    DateEdit1->setText(sys::dateText(sys::today()));
    HandOverNew(QString(), FromList);
    Sex.clear();
    AdmissionDate.clear();
    Building.clear();
    Room.clear();
    Bed.clear();
}

void TbltzsForm::PrepareCorrection(const db::Dataset& record)
{
    Edit1->setText(record.text(QStringLiteral("姓名")));
    Edit2->setText(record.text(QStringLiteral("说明")));
    ComboBox1->selectText(record.text(QStringLiteral("退住类型")));
    DateEdit1->setText(dateText(record.value(QStringLiteral("退住日期"))));
    HandOverRow(record, FromList, false);
    SpeedButton1->setEnabled(false); // a correction keeps its resident
    handOver(record);
}

void TbltzsForm::PrepareForResident(const db::Dataset& resident, const QString& shownName)
{
    // The name shown comes from the caller, while the contract number and the hidden values come
    // from the resident's row.
    Edit1->setText(shownName);
    Edit2->clear();
    ComboBox1->setCurrentIndex(0);
    DateEdit1->setText(sys::dateText(sys::today()));
    HandOverNew(resident.text(QStringLiteral("合同号")), FromResidentPage);
    handOver(resident);
}

void TbltzsForm::ResidentPicked(const db::Dataset& resident)
{
    // The picker holds the editor itself, not its instance.
    ensureBuilt();
    // Name, contract number and hidden values change together, so that they describe the same
    // resident.
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    ContractNo = resident.text(QStringLiteral("合同号"));
    handOver(resident);
}

void TbltzsForm::SpeedButton1Click() { PickResident(this, 4); }

DischargeRecord TbltzsForm::record() const
{
    // The values go to the record's members by position, so a change of their order must be made
    // here too.
    return {
        ContractNo, Edit1->text().trimmed(), Sex, DateEdit1->text(), ComboBox1->text().trimmed(), AdmissionDate, Building, Room,
        Bed,        Edit2->text().trimmed()};
}

bool TbltzsForm::CheckInput()
{
    // A refusal names the input it concerns; one that is neither the resident nor the reason goes
    // to the date.
    if (const auto refusal = CheckDischarge(record())) {
        using Input = DischargeRefusal::Input;
        QWidget* control = refusal->input == Input::Resident ? static_cast<QWidget*>(Edit1)
                           : refusal->input == Input::Reason ? static_cast<QWidget*>(Edit2)
                                                             : static_cast<QWidget*>(DateEdit1);
        return Refuse(control, refusal->text, refusal->icon);
    }
    // A correction passes without a question; a new discharge also needs the operator's OK.
    return !AddMode || ui::ask(QStringLiteral("退住后将不能返回原状态，老人确定退住吗？"));
}

void TbltzsForm::Save() { SaveDischarge(wexarDMForm->mainADOC, record(), AddMode); }

void TbltzsForm::RefreshCaller()
{
    RecordEditor::RefreshCaller();
    // The page follows the new state whichever window recorded the discharge.
    emit ResidentDischarged(ContractNo);
}

RecordListForm* TbltzsForm::ListWindow() const { return bltzForm; }

void ShowDischargeForResident(const QString& contractNo, const QString& shownName)
{
    if (!CheckPermission(QStringLiteral("办理退住"), QStringLiteral("对不起，您无权进行办理退住！")))
        return;
    if (contractNo.isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    db::Dataset& resident = wexarDMForm->ADOQ_lrxxhth;
    try {
        // The query belongs to the data module and may hold another resident's row, so it is
        // closed and opened again with this contract number.
        resident.close();
        resident.setParam(QStringLiteral("hth"), contractNo);
        resident.open();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    // No resident has this number: the dialog is not shown.
    if (resident.isEmpty())
        return;
    bltzsForm->PrepareForResident(resident, shownName);
    // The dialog has taken what it needs from the row, so the query need not stay open while it is
    // shown.
    resident.close();
    ui::showModal(bltzsForm);
}
