/*
 * Gives record editors a resident who can be chosen with a picker, and remembers whose record was
 * opened. The picker reports back through ResidentPicked, which replaces the shown name and
 * ContractNo together. When a saved record has changed hands, RefreshCaller uses the remembered
 * contract to notify the previous resident's page as well.
 */
#include "residents/residentrecordeditor.h"

#include "platform/db/dataset.h"
#include "platform/widgets/dialog_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

ResidentRecordEditor::ResidentRecordEditor(const QString& name, const QString& caption, QSize size, int pickerCode,
                                           ResidentTab pageTab, QWidget* parent)
    : RecordEditor(parent), pickerCode_(pickerCode), pageTab_(pageTab)
{
    ui::setUpRecordWindow(this, name, caption, size);
}

QLayout* ResidentRecordEditor::ResidentRow()
{
    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    CreatePickerButton();
    connect(SpeedButton1, &QToolButton::clicked, this, &ResidentRecordEditor::SpeedButton1Click);
    auto* row = new QHBoxLayout;
    row->addWidget(Edit1);
    row->addWidget(SpeedButton1);
    return row;
}

void ResidentRecordEditor::ResidentPicked(const db::Dataset& resident)
{
    // The picker holds the editor itself, not its instance.
    ensureBuilt();
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    ContractNo = resident.text(QStringLiteral("合同号"));
}

void ResidentRecordEditor::SpeedButton1Click() { PickResident(this, pickerCode_); }

void ResidentRecordEditor::HandOverRecord(const db::Dataset& row, int callerCode, bool settledLock)
{
    HandOverRow(row, callerCode, settledLock);
    // Taken at hand-over, before the picker can replace ContractNo, so that RefreshCaller can
    // compare the two after the save.
    handedOverContract_ = ContractNo;
}

void ResidentRecordEditor::RefreshCaller()
{
    // The base refresh runs first; a record moved from contract A to B then also emits the signal
    // for A.
    RecordEditor::RefreshCaller();
    // The page showing the resident the record was moved away from must drop it.
    if (!AddMode && handedOverContract_ != ContractNo)
        emit ResidentTabChanged(pageTab_, handedOverContract_);
}
