/*
 * Holds the checks that run before a record-tab command and the common way to print a tab, working
 * on the shared tab queries.
 */
#include "mainwin/residenttabactions.h"

#include "common/listreport.h"
#include "common/permissions.h"
#include "common/recordlist.h"
#include "platform/db/dataset.h"
#include "platform/widgets/interaction.h"

namespace tabactions {

bool ResidentChosen(const QString& contractNo)
{
    if (!contractNo.isEmpty())
        return true;
    ui::showWarning(QStringLiteral("请首先选择老人！"));
    return false;
}

bool HasRow(ResidentTab tab)
{
    const db::Dataset& rows = residentTabQuery(tab);
    // A query not yet opened counts as having no row.
    return rows.isOpen() && !rows.isEmpty();
}

bool Allowed(const records::Permission& permission, const QString& contractNo, ResidentTab tab, bool needsRow)
{
    // The order decides the message: without permission, the request to choose a resident does not
    // appear.
    return CheckPermission(permission.function, permission.refusal) && ResidentChosen(contractNo) && (!needsRow || HasRow(tab));
}

void PrintTab(ListReport& report, ResidentTab tab, const QString& contractNo, const QString& name)
{
    if (!ResidentChosen(contractNo))
        return;
    report.setDataset(&residentTabQuery(tab));
    report.fillResidentLabels(contractNo, name);
    report.preview();
}

} // namespace tabactions
