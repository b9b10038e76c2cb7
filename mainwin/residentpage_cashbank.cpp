// The resident page's cash-book and bank tabs.
#include "mainwin/residentpage.h"

#include "mainwin/residenttabactions.h"

#include "common/permissions.h"
#include "common/recordlist.h"
#include "fees/lryh.h"
#include "fees/lryhqdreport.h"
#include "fees/residentbank.h"
#include "fees/xjjzreport.h"
#include "fees/xjjzs.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QLabel>
#include <QToolButton>

namespace {

// This noun picks the permissions of the cash-book buttons; the delete question uses its own
// wording, 记账记录.
const QString kCashBookNoun = QStringLiteral("现金记账");

} // namespace

// Needs the buttons and DBGrid11 to exist already, since connect takes the pointers as they are at
// this moment.
void TResidentPage::connectCashBankTabs()
{
    connect(SpeedButton22, &QToolButton::clicked, this, &TResidentPage::SpeedButton22Click);
    connect(SpeedButton23, &QToolButton::clicked, this, &TResidentPage::SpeedButton23Click);
    connect(SpeedButton24, &QToolButton::clicked, this, &TResidentPage::SpeedButton24Click);
    connect(SpeedButton25, &QToolButton::clicked, this, &TResidentPage::SpeedButton25Click);
    // The double-click runs the modify handler itself, so it passes the same permission, resident
    // and row checks. The signal's arguments are dropped: the entry edited is the query's current
    // row.
    connect(DBGrid11, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::SpeedButton23Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TResidentPage::SpeedButton7Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TResidentPage::SpeedButton19Click);
}

// Adding works on an empty tab, so Allowed is told that no row is needed.
void TResidentPage::SpeedButton22Click()
{
    if (!tabactions::Allowed(records::addPermission(kCashBookNoun), Label25->text(), ResidentTab::CashBook, false))
        return;
    // The window opens only when OpenForAdd returns true; otherwise the command ends here.
    if (xjjzsForm->OpenForAdd(Label25->text(), Label26->text(), RecordEditor::FromResidentPage))
        ui::showModal(xjjzsForm);
}

void TResidentPage::SpeedButton23Click()
{
    if (!tabactions::Allowed(records::modifyPermission(kCashBookNoun), Label25->text(), ResidentTab::CashBook, true))
        return;
    // The editor is filled from the query behind the grid, at its current row, which Allowed has
    // just found to exist.
    const db::Dataset& entries = residentTabQuery(ResidentTab::CashBook);
    if (xjjzsForm->OpenForEdit(entries, RecordEditor::FromResidentPage))
        ui::showModal(xjjzsForm);
}

void TResidentPage::SpeedButton24Click()
{
    if (!tabactions::Allowed(records::deletePermission(kCashBookNoun), Label25->text(), ResidentTab::CashBook, true))
        return;
    // The question comes after the checks, so nobody is asked to confirm a deletion that
    // permission or a missing row would stop. Only the removal itself runs under run.
    db::Dataset& entries = residentTabQuery(ResidentTab::CashBook);
    if (!ui::ask(records::deleteQuestion(QStringLiteral("记账记录"))))
        return;
    run([&] { entries.remove(); });
}

void TResidentPage::SpeedButton25Click()
{
    run([this] { tabactions::PrintTab(*xjjzreportForm, ResidentTab::CashBook, Label25->text(), Label26->text()); });
}

// The resident is taken from the labels, so the bank window is opened for the one the page shows.
void TResidentPage::SpeedButton7Click() { ShowResidentBankForResident(Label25->text(), Label26->text(), Label46->text()); }

void TResidentPage::SpeedButton19Click()
{
    // One copy of the number serves the check, the three totals and the report's labels, so they
    // all speak of the same resident.
    const QString contractNo = Label25->text();
    if (!tabactions::ResidentChosen(contractNo))
        return;
    run([&] {
        db::Connection& c = wexarDMForm->mainADOC;
        // The totals are worked out before the report gets its rows, so a database failure in one
        // of them leaves the step and no preview opens.
        lryhqdreportForm->ShowTotals(fees::BankTotalOfResident(c, contractNo, QStringLiteral("存款")),
                                     fees::BankTotalOfResident(c, contractNo, QStringLiteral("取款")),
                                     fees::BankTotalOfResident(c, contractNo, QStringLiteral("消费")));
        // The listed rows come from the bank tab's own query, while the totals above are fetched
        // separately by contract number.
        lryhqdreportForm->setDataset(&residentTabQuery(ResidentTab::Bank));
        lryhqdreportForm->fillResidentLabels(contractNo, Label26->text());
        lryhqdreportForm->preview();
    });
}
