/*
 * Decides whether the current operator may run a function, by one read through a shared query of
 * the data module, and shows the user the reason itself whenever the answer is no.
 */
#include "common/permissions.h"

#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

bool CheckPermission(const QString& functionName, const QString& refusalText)
{
    const QString operatorName = session::CurrentOperator();
    if (operatorName == kSuperUser)
        return true;
    db::Dataset& query = wexarDMForm->ADOQ_findgzqx;
    bool granted = false;
    try {
        query.setSql(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"));
        query.setParam(QStringLiteral("czry"), operatorName);
        query.setParam(QStringLiteral("gnmc"), functionName);
        query.open();
        // An empty result is tested first, so no value is read from it; if several rows match,
        // only the first one counts.
        granted = !query.isEmpty() && query.value(0).toBool();
        query.close();
    } catch (const db::DbError& e) {
        // A check that cannot read refuses, with the reason instead of the refusal.
        ui::showError(e.message());
        return false;
    }
    if (!granted)
        ui::showError(refusalText);
    return granted;
}
