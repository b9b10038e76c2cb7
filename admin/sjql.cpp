/*
 * Clears the database's records on a button click while a wait window is up, then reports the
 * result. Both failure types are reduced to one text, which decides what happens afterwards.
 */
#include "admin/sjql.h"

#include "admin/maintenance.h"
#include "common/ysgc.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QPushButton>

WindowInstance<TsjqlForm> sjqlForm;

TsjqlForm::TsjqlForm(QWidget* parent)
    : NoteWindow(parent, QStringLiteral("数据清理"), QStringLiteral("开始清理"),
                 QStringLiteral("系统数据只能清理一次，请慎重使用本功能。本功能清除老人信息、老人银行、现金记账、老人请假、"
                                "老人事故、特殊服务、缴费明细等信息，系统各项基本档案各项数据不在清理范围，继续保留。"
                                "如需清除请用户自行删除。"))
{
    setObjectName(QStringLiteral("sjqlForm"));
}

void TsjqlForm::buildControls()
{
    // The base runs first, as BitBtn1 is its member.
    NoteWindow::buildControls();
    connect(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::BitBtn1Click()
{
    QString failure;
    {
        // Lives until the inner block closes, so the result messages further down come after its
        // end.
        TysgcForm::Scope waiting(ysgcForm, QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        try {
            maintenance::cleanUpDatabase(wexarDMForm->mainADOC);
        } catch (const db::DbError& e) {
            failure = e.message();
        } catch (const maintenance::Failure& f) {
            failure = f.message();
        }
        // Emitted inside the block, so directly connected slots reload their lists during the
        // wait. After a failure no signal is sent.
        if (failure.isEmpty())
            emit DatabaseReplaced();
    }
    if (!failure.isEmpty()) {
        ui::showError(failure);
        return;
    }
    ui::showWarning(QStringLiteral("数据清理完毕！"));
    accept();
}
