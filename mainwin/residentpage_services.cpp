// The special-services, nursing and incidents tabs of the resident page: their
// add, modify, delete and print buttons and the double-click on their grids.
#include "mainwin/residentpage.h"

#include "mainwin/residenttabactions.h"

#include "common/permissions.h"
#include "common/recordlist.h"
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "residents/hljlreport.h"
#include "residents/hljls.h"
#include "residents/lrsgreport.h"
#include "residents/sgjls.h"
#include "residents/tsfwreport.h"
#include "residents/tsfws.h"

#include <QLabel>
#include <QToolButton>

namespace {

// A record kind of these tabs: the noun of its permissions and the word of its questions.
struct TabRecords {
    // Selects the query through residentTabQuery, and with it the row that modify and delete work
    // on.
    ResidentTab tab;
    QString noun;
    QString recordWord;
    // When true, deleteTabRow refuses settled rows. Off unless a kind sets it, as only kServices
    // does.
    bool settledLock = false;
};

// Permissions go by 特殊服务 but messages say 服务记录, which is why the two words are separate fields.
const TabRecords kServices{ResidentTab::SpecialServices, QStringLiteral("特殊服务"), QStringLiteral("服务记录"), true};
// Here and for incidents both words are the same, and settledLock keeps its default of false.
const TabRecords kNursing{ResidentTab::Nursing, QStringLiteral("护理记录"), QStringLiteral("护理记录")};
const TabRecords kIncidents{ResidentTab::Incidents, QStringLiteral("事故记录"), QStringLiteral("事故记录")};

// Shared delete path of the three tabs. It does not catch database errors, so callers must wrap it
// in run, as the three delete buttons do.
void deleteTabRow(const QString& contractNo, const TabRecords& kind)
{
    if (!tabactions::Allowed(records::deletePermission(kind.noun), contractNo, kind.tab, true))
        return;
    db::Dataset& rows = residentTabQuery(kind.tab);
    // The lock is tested first, so isSettled is asked only about special services; nursing and
    // incident rows go straight to the question.
    if (kind.settledLock && records::isSettled(rows)) {
        ui::showWarning(records::settledRefusal(kind.recordWord));
        return;
    }
    // Answering no leaves the row and the query untouched.
    if (ui::ask(records::deleteQuestion(kind.recordWord)))
        rows.remove();
}

} // namespace

// Call it once, after the buttons and the three grids are created: a second call would connect
// each signal twice and run every handler twice per click.
void TResidentPage::connectServiceTabs()
{
    connect(SpeedButton34, &QToolButton::clicked, this, &TResidentPage::SpeedButton34Click);
    connect(SpeedButton35, &QToolButton::clicked, this, &TResidentPage::SpeedButton35Click);
    connect(SpeedButton36, &QToolButton::clicked, this, &TResidentPage::SpeedButton36Click);
    connect(SpeedButton37, &QToolButton::clicked, this, &TResidentPage::SpeedButton37Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TResidentPage::SpeedButton12Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TResidentPage::SpeedButton13Click);
    connect(SpeedButton14, &QToolButton::clicked, this, &TResidentPage::SpeedButton14Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TResidentPage::SpeedButton15Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &TResidentPage::SpeedButton16Click);
    connect(SpeedButton17, &QToolButton::clicked, this, &TResidentPage::SpeedButton17Click);
    connect(SpeedButton20, &QToolButton::clicked, this, &TResidentPage::SpeedButton20Click);
    connect(SpeedButton21, &QToolButton::clicked, this, &TResidentPage::SpeedButton21Click);
    // The grids go through small slots of their own that forward to the modify buttons, so both
    // ways in share one set of checks.
    connect(DBGrid3, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::DBGrid3DblClick);
    connect(DBGrid5, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::DBGrid5DblClick);
    connect(DBGrid6, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::DBGrid6DblClick);
}

// The whole command sits inside run, permission check and window included, so a database failure
// while preparing the editor is shown as a message. A return in the lambda ends the command, since
// nothing follows run.
void TResidentPage::SpeedButton34Click()
{
    run([this] {
        if (!tabactions::Allowed(records::addPermission(kServices.noun), Label25->text(), kServices.tab, false))
            return;
        tsfwsForm->OpenForAdd(Label25->text(), Label26->text(), RecordEditor::FromResidentPage);
        ui::showModal(tsfwsForm);
    });
}

void TResidentPage::SpeedButton35Click()
{
    run([this] {
        // The last argument demands a row: on an empty tab the command stops silently, which also
        // covers a double-click on an empty grid.
        if (!tabactions::Allowed(records::modifyPermission(kServices.noun), Label25->text(), kServices.tab, true))
            return;
        // The editor receives the tab's query itself, standing on the row to change.
        tsfwsForm->OpenForEdit(residentTabQuery(kServices.tab), RecordEditor::FromResidentPage);
        ui::showModal(tsfwsForm);
    });
}

// With settledLock set for this kind, a settled service gets the refusal naming 服务记录 and is not
// removed.
void TResidentPage::SpeedButton36Click()
{
    run([this] { deleteTabRow(Label25->text(), kServices); });
}

void TResidentPage::SpeedButton37Click()
{
    // Printing asks for no permission, only for a selected resident; PrintTab makes that check
    // before it touches the report.
    run([this] { tabactions::PrintTab(*tsfwreportForm, kServices.tab, Label25->text(), Label26->text()); });
}

void TResidentPage::DBGrid3DblClick() { SpeedButton35Click(); }

// Same course as adding a special service: false because a first nursing record must be possible
// on an empty tab.
void TResidentPage::SpeedButton12Click()
{
    run([this] {
        if (!tabactions::Allowed(records::addPermission(kNursing.noun), Label25->text(), kNursing.tab, false))
            return;
        hljlsForm->OpenForAdd(Label25->text(), Label26->text(), RecordEditor::FromResidentPage);
        ui::showModal(hljlsForm);
    });
}

void TResidentPage::SpeedButton13Click()
{
    run([this] {
        if (!tabactions::Allowed(records::modifyPermission(kNursing.noun), Label25->text(), kNursing.tab, true))
            return;
        // The current row of the nursing query is edited, so moving that query between the check
        // and this call would change the record opened.
        hljlsForm->OpenForEdit(residentTabQuery(kNursing.tab), RecordEditor::FromResidentPage);
        ui::showModal(hljlsForm);
    });
}

void TResidentPage::SpeedButton14Click()
{
    // kNursing has no settled lock, so permission, resident, row and the question are the only
    // hurdles.
    run([this] { deleteTabRow(Label25->text(), kNursing); });
}

void TResidentPage::SpeedButton15Click()
{
    // The report is given the same query that fills DBGrid5, so print and grid show the same
    // records.
    run([this] { tabactions::PrintTab(*hljlreportForm, kNursing.tab, Label25->text(), Label26->text()); });
}

void TResidentPage::DBGrid5DblClick() { SpeedButton13Click(); }

// Unlike the other two add commands, this one also passes Label45 to the editor.
void TResidentPage::SpeedButton16Click()
{
    run([this] {
        if (!tabactions::Allowed(records::addPermission(kIncidents.noun), Label25->text(), kIncidents.tab, false))
            return;
        // The page's nurse is proposed as the person responsible.
        sgjlsForm->OpenForAdd(Label25->text(), Label26->text(), Label45->text(), RecordEditor::FromResidentPage);
        ui::showModal(sgjlsForm);
    });
}

void TResidentPage::SpeedButton17Click()
{
    run([this] {
        // Permission is looked up by the noun 事故记录, so changing that text in kIncidents changes
        // which permission is asked for.
        if (!tabactions::Allowed(records::modifyPermission(kIncidents.noun), Label25->text(), kIncidents.tab, true))
            return;
        sgjlsForm->OpenForEdit(residentTabQuery(kIncidents.tab), RecordEditor::FromResidentPage);
        ui::showModal(sgjlsForm);
    });
}

void TResidentPage::SpeedButton20Click()
{
    // The contract number only proves that a resident is selected; the row removed is the current
    // one of the incidents query.
    run([this] { deleteTabRow(Label25->text(), kIncidents); });
}

void TResidentPage::SpeedButton21Click()
{
    // The labels supply the heading, the query the rows; both belong to the resident shown as long
    // as the tabs are refreshed with the labels.
    run([this] { tabactions::PrintTab(*lrsgreportForm, kIncidents.tab, Label25->text(), Label26->text()); });
}

// Forwards to the modify button, so a double-click needs the modify permission too.
void TResidentPage::DBGrid6DblClick() { SpeedButton17Click(); }
