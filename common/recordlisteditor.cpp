/*
 * Takes one record through an editing dialog, from its hand-over to the save. HandOverNew or
 * HandOverRow must run first, since they set the mode, the key and the caller that the later steps
 * read. "确定" then runs CheckInput, Save and RefreshCaller in that order and closes the dialog only
 * when none of them stops it. A derived editor supplies the check and the SQL, and WriteRecord
 * runs the statement that fits the mode.
 */
#include "common/recordlisteditor.h"

#include "common/recordlist.h"
#include "common/recordlistform.h"
#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/widgets/enter_moves_focus.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

RecordEditor::RecordEditor(QWidget* parent) : Deferred(parent)
{
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a dialog are auto-default, so Enter would press one instead of moving to the
    // next control.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &RecordEditor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &RecordEditor::BitBtn2Click);
    ui::EnterMovesFocus::install(this);
}

QToolButton* RecordEditor::CreatePickerButton()
{
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    SpeedButton1->setText(QStringLiteral("…"));
    return SpeedButton1;
}

QWidget* RecordEditor::ButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addStretch();
    layout->addWidget(BitBtn1);
    layout->addSpacing(24);
    layout->addWidget(BitBtn2);
    layout->addStretch();
    return row;
}

void RecordEditor::HandOverNew(const QString& contractNo, int callerCode)
{
    AddMode = true;
    RecordId = 0;
    ContractNo = contractNo;
    CallerCode = callerCode;
    // One editor can serve many hand-overs, so the button is switched on again here in case the
    // last row was locked.
    BitBtn1->setEnabled(true);
    // The picker exists only after CreatePickerButton. It works for an editor opened from the
    // list; opened from the resident page, the resident is fixed.
    if (SpeedButton1)
        SpeedButton1->setEnabled(callerCode == FromList);
}

void RecordEditor::HandOverRow(const db::Dataset& row, int callerCode, bool settledLock)
{
    AddMode = false;
    RecordId = row.fieldIndex(QStringLiteral("编号")) >= 0 ? row.value(QStringLiteral("编号")).toInt() : 0;
    // Goods and staff records belong to no resident.
    ContractNo = row.fieldIndex(QStringLiteral("合同号")) >= 0 ? row.text(QStringLiteral("合同号")) : QString();
    CallerCode = callerCode;
    BitBtn1->setEnabled(!(settledLock && records::isSettled(row)));
    if (SpeedButton1)
        SpeedButton1->setEnabled(callerCode == FromList);
}

void RecordEditor::BitBtn1Click()
{
    if (!CheckInput())
        return;
    try {
        Save();
        RefreshCaller();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    accept();
}

void RecordEditor::BitBtn2Click() { reject(); }

void RecordEditor::RefreshCaller()
{
    if (CallerCode == FromList) {
        if (RecordListForm* list = ListWindow())
            list->Requery();
    }
    if (const std::optional<ResidentTab> tab = PageTab())
        emit ResidentTabChanged(*tab, ContractNo);
    if (CallerCode == FromResidentPage)
        RefreshResidentPage();
}

std::optional<ResidentTab> RecordEditor::PageTab() const { return std::nullopt; }

void RecordEditor::RefreshResidentPage() {}

void RecordEditor::WriteRecord(const QString& insertSql, const QString& updateSql, const db::Params& values)
{
    db::Dataset& change = wexarDMForm->ADOQ_change;
    change.setSql(AddMode ? insertSql : updateSql);
    for (auto it = values.begin(); it != values.end(); ++it)
        change.setParam(it.key(), it.value());
    // RecordId is bound only if the update names :bh, so an update with another key can pass that
    // among its values. The names belong to the statement just set, so setSql must come first.
    if (!AddMode && change.parameterNames().contains(QStringLiteral("bh")))
        change.setParam(QStringLiteral("bh"), RecordId);
    change.execute();
}

bool RecordEditor::Refuse(QWidget* control, const QString& text, ui::Icon icon)
{
    ui::interaction().message(text, icon);
    if (control)
        control->setFocus();
    return false;
}
