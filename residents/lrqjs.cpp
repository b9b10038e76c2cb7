/*
 * Edits one leave: a new one from today, or a recorded one whose return date is to be entered. The
 * Open methods fill the controls, record() gathers them into a LeaveRecord, and CheckInput and
 * Save pass that record to CheckLeave and SaveLeave, which hold the rules and the storing.
 * ContractNo, Building and Room travel beside the controls because the window does not show them,
 * so they must change together with the resident's name.
 */
#include "residents/lrqjs.h"

#include "common/residenttab.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "residents/lrqj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TlrqjsForm> lrqjsForm;

namespace {

ui::DateEdit* dateEdit(QWidget* parent, const QString& name)
{
    auto* edit = new ui::DateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TlrqjsForm::TlrqjsForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("lrqjsForm"), QStringLiteral("老人请假"), {340, 230});
}

void TlrqjsForm::buildControls()
{
    RecordEditor::buildControls();
    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    CreatePickerButton();
    connect(SpeedButton1, &QToolButton::clicked, this, &TlrqjsForm::SpeedButton1Click);
    Edit2 = ui::createValueEdit(QStringLiteral("Edit2"), this);
    DateEdit1 = dateEdit(this, QStringLiteral("DateEdit1"));
    DateEdit2 = dateEdit(this, QStringLiteral("DateEdit2"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));

    auto* fields = new QGridLayout;
    auto* resident = new QHBoxLayout;
    resident->addWidget(Edit1);
    resident->addWidget(SpeedButton1);
    // The resident's row is laid out separately because it also holds the picker button; these
    // rows follow beneath it, hence i + 1.
    const std::pair<const char*, QWidget*> rows[] = {
        {"状态：", Edit2}, {"报假日期：", DateEdit1}, {"销假日期：", DateEdit2}, {"说明：", Edit3}};
    fields->addWidget(new QLabel(QStringLiteral("老人姓名："), this), 0, 0);
    fields->addLayout(resident, 0, 1);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        fields->addWidget(new QLabel(QString::fromUtf8(rows[i].first), this), i + 1, 0);
        fields->addWidget(rows[i].second, i + 1, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ButtonRow());
}

// The common part of both ways to start a leave. It leaves Building and Room alone, so each caller
// has to set them.
void TlrqjsForm::openNew(const QString& contractNo, const QString& name, int callerCode)
{
    Edit1->setText(name);
    Edit2->setText(kLeaveAway);
    Edit3->clear();
    DateEdit1->setText(sys::dateText(sys::today()));
    DateEdit2->clear();
    // A new leave has no return yet; OpenForEdit enables the field again.
    DateEdit2->setEnabled(false);
    HandOverNew(contractNo, callerCode);
    DateEdit1->setFocus();
}

void TlrqjsForm::OpenForAdd()
{
    openNew(QString(), QString(), FromList);
    // Without this the building and room of the leave edited before would be stored if they were
    // not replaced by a pick.
    Building.clear();
    Room.clear();
}

// The contract number comes from the resident's row, but the name is the one the page shows, which
// may not be saved yet in that row.
void TlrqjsForm::OpenForAdd(const db::Dataset& resident, const QString& shownName)
{
    openNew(resident.text(QStringLiteral("合同号")), shownName, FromResidentPage);
    // Where the resident lives goes into the record, as a leave picked from the list has it.
    Building = resident.text(QStringLiteral("楼宇"));
    Room = resident.text(QStringLiteral("房间"));
}

void TlrqjsForm::OpenForEdit(const db::Dataset& leave, int callerCode)
{
    Edit1->setText(leave.text(QStringLiteral("老人")));
    Edit2->setText(leave.text(QStringLiteral("状态")));
    Edit3->setText(leave.text(QStringLiteral("说明")));
    DateEdit1->setDate(sys::parseDate(leave.value(QStringLiteral("报假日期"))));
    DateEdit2->setDate(sys::parseDate(leave.value(QStringLiteral("销假日期"))));
    // The window is reused, and a new leave opened earlier will have disabled this field.
    DateEdit2->setEnabled(true);
    HandOverRow(leave, callerCode, true);
    SpeedButton1->setEnabled(false); // a recorded leave keeps its resident
    Building = leave.text(QStringLiteral("楼宇"));
    Room = leave.text(QStringLiteral("房间"));
    DateEdit2->setFocus();
}

void TlrqjsForm::ResidentPicked(const db::Dataset& resident)
{
    // The picker holds the editor itself, not its instance.
    ensureBuilt();
    // Name, contract number, building and room are taken from the same row, so the record cannot
    // mix two residents.
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    ContractNo = resident.text(QStringLiteral("合同号"));
    Building = resident.text(QStringLiteral("楼宇"));
    Room = resident.text(QStringLiteral("房间"));
}

void TlrqjsForm::SpeedButton1Click() { PickResident(this, 2); }

// Dates are handed over as the text in the fields, so an entry that is no date reaches CheckLeave
// as typed. The shown state is not part of the record.
LeaveRecord TlrqjsForm::record() const
{
    return {ContractNo, Edit1->text(), Building, Room, DateEdit1->text(), DateEdit2->text(), Edit3->text()};
}

bool TlrqjsForm::CheckInput()
{
    // An empty result means the leave is accepted. AddMode and today's date are passed in because
    // the rules are applied outside the window.
    const auto refusal = CheckLeave(record(), AddMode, sys::today());
    if (!refusal)
        return true;
    using Input = LeaveRefusal::Input;
    // Anything other than the resident or the start date is shown at the return date. The casts
    // give the conditional a common pointer type.
    QWidget* control = refusal->input == Input::Resident ? static_cast<QWidget*>(Edit1)
                       : refusal->input == Input::From   ? static_cast<QWidget*>(DateEdit1)
                                                         : static_cast<QWidget*>(DateEdit2);
    return Refuse(control, refusal->text);
}

void TlrqjsForm::Save()
{
    // Unlike the visit editor this does not go through WriteRecord: SaveLeave gets the connection,
    // the mode and RecordId and does the writing itself.
    SaveLeave(wexarDMForm->mainADOC, record(), AddMode, RecordId, session::CurrentOperator(), sys::today());
}

void TlrqjsForm::RefreshCaller()
{
    RecordEditor::RefreshCaller();
    // The page's state follows whichever window saved the leave, when it shows that resident.
    emit LeaveChanged(ContractNo);
}

RecordListForm* TlrqjsForm::ListWindow() const { return lrqjForm; }

std::optional<ResidentTab> TlrqjsForm::PageTab() const { return ResidentTab::Leave; }
