/*
 * Shows the bank rows of one resident in a grid bound to a query of the shared data module. The
 * grid is tied to the dataset once; OpenFor then reloads that dataset for a contract, and done
 * closes it with the window.
 */
#include "fees/lryhmx.h"

#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QVBoxLayout>

WindowInstance<TlryhmxForm> lryhmxForm;

TlryhmxForm::TlryhmxForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("lryhmxForm"));
    setWindowTitle(QStringLiteral("查看老人银行明细"));
    resize(740, 360);
}

void TlryhmxForm::buildControls()
{
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&wexarDMForm->ADOQ_lryhmx);
    // (autonumber) [合同号], then [老人] to [操作员], [操作时间].
    const ui::GridColumn hidden = ui::GridColumn::hide();
    // Widths go by position in the query's result, so a changed select list needs a matching
    // change here.
    DBGrid1->setColumnLayout(
        {hidden, hidden, 65, 65, ui::GridColumn(65).money(), ui::GridColumn(65).money(), 65, 65, 65, 65, 65, 120});
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->addWidget(DBGrid1);
}

bool TlryhmxForm::OpenFor(const QString& contractNo)
{
    db::Dataset& rows = wexarDMForm->ADOQ_lryhmx;
    try {
        // The dataset may still hold another contract's rows; it is closed so that open runs with
        // the new parameter.
        rows.close();
        rows.setParam(QStringLiteral("hth"), contractNo);
        rows.open();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    return true;
}

void TlryhmxForm::done(int result)
{
    wexarDMForm->ADOQ_lryhmx.close();
    QDialog::done(result);
}
