/*
 * Shows the operators beside the permission rows of the current one and lets clicks switch each
 * permission. Both grids sit on datasets shared through wexarDMForm, so the window opens them on
 * entry and closes them on leaving. A switched permission stays pending in its dataset until
 * SavePermissions applies the batch, which must happen before the rows are reopened for another
 * operator.
 */
#include "admin/czsz.h"

#include "admin/gzrysingle.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TczszForm> czszForm;

namespace {

const QString kGranted = QStringLiteral("操作权限");
// Matches no operator, so the permission grid shows its titles and no rows.
const QString kNoOperator = QStringLiteral("XXXYYYZZZ");

QString currentOperator()
{
    db::Dataset& operators = wexarDMForm->ADODS_gzry;
    if (!operators.isOpen() || operators.isEmpty())
        return kNoOperator;
    return operators.text(QStringLiteral("操作人员"));
}

// Row and column are ignored, so each cell of both grids gets blue text.
std::optional<ui::CellStyle> blueText(int, int) { return ui::CellStyle{QColor(), Qt::blue, false}; }

} // namespace

void DeleteCurrentOperator()
{
    db::Dataset& operators = wexarDMForm->ADODS_gzry;
    // If either delete throws, commit is not reached and neither deletion stays.
    db::Transaction transaction(wexarDMForm->mainADOC);
    db::Dataset& change = wexarDMForm->ADOQ_change;
    change.setSql(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"));
    // The name is read while the operator's row is still current; after remove() the list would
    // stand elsewhere.
    change.setParam(QStringLiteral("czry"), operators.text(QStringLiteral("操作人员")));
    change.execute();
    operators.remove();
    transaction.commit();
}

TczszForm::TczszForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("czszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));
    setFixedSize(600, 460);
}

void TczszForm::buildControls()
{
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&wexarDMForm->ADODS_gzry);
    DBGrid1->setColumnLayout({80});
    DBGrid1->setCellStyleHook(blueText);
    DBGrid1->setFixedWidth(130);
    BitBtn1 = new QPushButton(QStringLiteral("增加"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("删除"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(&wexarDMForm->ADOQ_czqx);
    DBGrid2->setColumnLayout({ui::GridColumn::hide(), 125, 150, 80});
    DBGrid2->setYesNoFields({kGranted});
    DBGrid2->setCellStyleHook(blueText);
    DBGrid2->setMinimumWidth(400);

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(DBGrid2, 1);

    connect(DBGrid1, &ui::DBGrid::cellClicked, this, &TczszForm::DBGrid1CellClick);
    connect(DBGrid2, &ui::DBGrid::cellClicked, this, &TczszForm::DBGrid2CellClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
}

void TczszForm::OpenOperators()
{
    // The operators must be open first, because OpenPermissions takes its parameter from their
    // current row.
    wexarDMForm->ADODS_gzry.open();
    OpenPermissions();
}

void TczszForm::OpenPermissions()
{
    db::Dataset& permissions = wexarDMForm->ADOQ_czqx;
    // The new operator takes effect only through this close and open. Switched rows not yet
    // applied have to be saved by the caller beforehand.
    permissions.close();
    permissions.setParam(QStringLiteral("czry"), currentOperator());
    permissions.open();
}

void TczszForm::SavePermissions()
{
    db::Dataset& permissions = wexarDMForm->ADOQ_czqx;
    if (permissions.isOpen() && permissions.hasPendingUpdates())
        permissions.applyUpdates();
}

void TczszForm::DBGrid1CellClick()
{
    db::Dataset& operators = wexarDMForm->ADODS_gzry;
    if (!operators.isOpen() || operators.isEmpty())
        return;
    // The old operator's changes are written before his rows are replaced. On failure the rows
    // stay as they are, so the changes can be tried again.
    try {
        SavePermissions();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    OpenPermissions();
}

void TczszForm::DBGrid2CellClick(int row, int column)
{
    db::Dataset& permissions = wexarDMForm->ADOQ_czqx;
    // Clicks outside the granted column change nothing.
    if (!permissions.isOpen() || permissions.isEmpty() || permissions.fieldName(column) != kGranted)
        return;
    // The dataset must stand on the clicked row before it is edited.
    permissions.seek(row);
    const bool granted = permissions.value(kGranted).toBool();
    permissions.edit();
    // Flips the flag: a granted row gets 0, a refused or null one gets 1.
    permissions.setValue(kGranted, granted ? 0 : 1);
    permissions.post();
}

void TczszForm::BitBtn1Click()
{
    gzrysingleForm->OpenForAdd();
    ui::showModal(gzrysingleForm);
}

void TczszForm::BitBtn2Click()
{
    db::Dataset& operators = wexarDMForm->ADODS_gzry;
    if (!operators.isOpen() || operators.isEmpty())
        return;
    if (!ui::ask(QStringLiteral("您确定删除本记录吗？"), QStringLiteral("删除")))
        return;
    try {
        DeleteCurrentOperator();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        // The list is read again after a failed delete so that it shows what the table really
        // holds.
        operators.reopen();
    }
    // Runs after success and failure alike. If the last operator is gone, kNoOperator leaves the
    // permission grid empty.
    OpenPermissions();
}

// Accepting, rejecting and closing the window all pass through here. When saving fails,
// QDialog::done is not called and the window stays open with the changes still pending.
void TczszForm::done(int result)
{
    try {
        SavePermissions();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    wexarDMForm->ADOQ_czqx.close();
    wexarDMForm->ADODS_gzry.close();
    QDialog::done(result);
}
