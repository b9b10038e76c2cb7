// The 请假管理 tab of the resident page: add, modify, delete and print the
// selected resident's leaves.
#include "mainwin/residentpage.h"

#include "mainwin/residenttabactions.h"

#include "common/permissions.h"
#include "common/recordlist.h"
#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "residents/leave.h"
#include "residents/lrqjreport.h"
#include "residents/lrqjs.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Used for the permissions as well as for the refusal and the delete question.
const QString kNoun = QStringLiteral("请假记录");

// A reference to the shared query of the tab, not a copy: its current row is the leave that modify
// and delete act on.
db::Dataset& leaves() { return residentTabQuery(ResidentTab::Leave); }

} // namespace

void TResidentPage::connectLeaveTab()
{
    connect(SpeedButton8, &QToolButton::clicked, this, &TResidentPage::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TResidentPage::SpeedButton9Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TResidentPage::SpeedButton10Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TResidentPage::SpeedButton11Click);
    connect(DBGrid4, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::DBGrid4DblClick);
}

// Adding starts from a fresh read of the resident's record rather than from the labels, of which
// only the contract number and Label26 are used.
void TResidentPage::SpeedButton8Click()
{
    const QString contractNo = Label25->text();
    if (!tabactions::Allowed(records::addPermission(kNoun), contractNo, ResidentTab::Leave, false))
        return;
    // Set inside the step and read after it: it stays false when the read fails or finds nobody,
    // and then no window opens.
    bool prepared = false;
    run([&] {
        db::Dataset& resident = wexarDMForm->ADOQ_lrxxhth;
        // The query is shared and may still be open for another resident, so it is closed before
        // the parameter changes and reopened with the new one.
        resident.close();
        resident.setParam(QStringLiteral("hth"), contractNo);
        resident.open();
        // A resident deleted meanwhile ends the command without a word.
        if (!resident.isEmpty()) {
            lrqjsForm->OpenForAdd(resident, Label26->text());
            prepared = true;
        }
        // Closed only after OpenForAdd has had the row, and before the modal window starts, so the
        // shared query is not held open meanwhile.
        resident.close();
    });
    if (prepared)
        ui::showModal(lrqjsForm);
}

void TResidentPage::SpeedButton9Click()
{
    if (!tabactions::Allowed(records::modifyPermission(kNoun), Label25->text(), ResidentTab::Leave, true))
        return;
    lrqjsForm->OpenForEdit(leaves(), RecordEditor::FromResidentPage);
    ui::showModal(lrqjsForm);
}

void TResidentPage::DBGrid4DblClick() { SpeedButton9Click(); }

// Checks run from permission to settled state to question, so a settled leave is refused before
// any confirmation is asked.
void TResidentPage::SpeedButton10Click()
{
    if (!tabactions::Allowed(records::deletePermission(kNoun), Label25->text(), ResidentTab::Leave, true))
        return;
    if (records::isSettled(leaves())) {
        ui::showWarning(records::settledRefusal(kNoun));
        return;
    }
    if (!ui::ask(records::deleteQuestion(kNoun)))
        return;
    // Read before the deletion, because afterwards the current row is no longer this leave.
    const QString contractNo = leaves().text(QStringLiteral("合同号"));
    run([&] {
        DeleteLeave(leaves());
        // Reached only when DeleteLeave did not throw; the state label and buttons then follow
        // what the database now says.
        LeaveChanged(contractNo);
    });
}

void TResidentPage::SpeedButton11Click()
{
    run([this] { tabactions::PrintTab(*lrqjreportForm, ResidentTab::Leave, Label25->text(), Label26->text()); });
}

void TResidentPage::LeaveChanged(const QString& contractNo)
{
    // The empty test matters: with no resident selected Label25 is empty too, and an empty number
    // would count as a match.
    if (contractNo.isEmpty() || Label25->text() != contractNo)
        return;
    run([&] {
        db::Dataset resident(&wexarDMForm->mainADOC);
        // State and fee flag are read again from the table, since the label may still hold the
        // state from before the leave changed.
        resident.setSql(QStringLiteral("select [状态],[初始费] from [老人信息] where [合同号]=:hth"));
        resident.setParam(QStringLiteral("hth"), contractNo);
        resident.open();
        // If the resident is gone, label and buttons stay as they were.
        if (resident.isEmpty())
            return;
        const QString state = resident.text(QStringLiteral("状态"));
        Label28->setText(state);
        // The flag is a number: 0 means the initial fees are not paid, anything else that they
        // are.
        ApplyResidentState(state, resident.value(QStringLiteral("初始费")).toInt() != 0);
    });
}
