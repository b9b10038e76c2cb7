/*
 * Creates an operator from a small dialog. The click slot checks the name, then the pair of
 * passwords, then whether the name is taken, and only then writes. The two free functions do the
 * database work through the shared queries of the data module, so neither depends on the dialog.
 * Once a save has been tried, the operators window is reloaded; the dialog closes only if the
 * operator was added.
 */
#include "admin/gzrysingle.h"

#include "admin/czsz.h"
#include "admin/operators.h"
#include "homedata/passwords.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

WindowInstance<TgzrysingleForm> gzrysingleForm;

bool OperatorExists(const QString& name)
{
    // This query object is shared, so it is closed before its parameter changes and again after
    // the read, leaving no result set open.
    db::Dataset& query = wexarDMForm->ADOQ_findsamery;
    query.close();
    query.setParam(QStringLiteral("czry"), name);
    query.open();
    const bool exists = !query.isEmpty();
    query.close();
    return exists;
}

void AddOperator(const QString& name, const QString& password)
{
    db::Transaction transaction(wexarDMForm->mainADOC);
    db::Dataset& change = wexarDMForm->ADOQ_change;
    change.setSql(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"));
    change.setParam(QStringLiteral("zyxm"), name);
    // Only the hash goes into the table, so the plain password cannot be read back from it.
    change.setParam(QStringLiteral("czmm"), HashPassword(password));
    change.execute();

    db::Dataset& catalogue = wexarDMForm->ADODS_gzqx;
    catalogue.open();
    // The statement is set once and run again with new parameters for each catalogue row: 40
    // functions give 40 permission rows, an empty catalogue gives none.
    change.setSql(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                 "values(:czry,:gnlb,:gnmc,:czqx)"));
    for (int row = 0; row < catalogue.recordCount(); ++row) {
        change.setParam(QStringLiteral("czry"), name);
        change.setParam(QStringLiteral("gnlb"), catalogue.valueAt(row, QStringLiteral("系统功能类别")));
        change.setParam(QStringLiteral("gnmc"), catalogue.valueAt(row, QStringLiteral("系统功能名称")));
        change.setParam(QStringLiteral("czqx"), 0);
        change.execute();
    }
    catalogue.close();
    transaction.commit();
}

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("gzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));
}

void TgzrysingleForm::buildControls()
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("操作人员："), Edit1 = ui::createLineEdit(QStringLiteral("Edit1"), this, 180));
    fields->addRow(QStringLiteral("操作密码："), Edit2 = ui::createPasswordEdit(QStringLiteral("Edit2"), this, 180));
    fields->addRow(QStringLiteral("确认密码："), Edit3 = ui::createPasswordEdit(QStringLiteral("Edit3"), this, 180));
    ui::stackFieldsAndButtons(this, fields, ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Right));
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TgzrysingleForm::OpenForAdd()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
}

void TgzrysingleForm::BitBtn1Click()
{
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::showError(QStringLiteral("操作人员不能为空！"));
        Edit1->setFocus();
        return;
    }
    const std::optional<QString> password = ConfirmedNewPassword(Edit2, Edit3);
    if (!password)
        return;
    // Checked before the transaction starts, so a taken name is answered with a plain message and
    // the database is left unchanged.
    if (OperatorExists(name)) {
        ui::showError(QStringLiteral("请输入不同的操作人员！"));
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        Edit1->setFocus();
        return;
    }
    bool added = false;
    try {
        // The operators window stores its permissions first. If that throws, AddOperator is never
        // reached and no operator is created.
        czszForm->SavePermissions();
        AddOperator(name, *password);
        added = true;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    czszForm->OpenOperators();
    if (added)
        accept();
}
