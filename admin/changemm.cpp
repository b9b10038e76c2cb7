/*
 * Changes one operator's password in three steps: the old password must match, the new one must be
 * confirmed, and only then is it stored. OpenForOperator sets whose password it is and has to run
 * before each showing, since the OK handler works on OperatorName. Every failed step leaves the
 * window open.
 */
#include "admin/changemm.h"

#include "admin/operators.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

WindowInstance<TchangemmForm> changemmForm;

TchangemmForm::TchangemmForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));
}

void TchangemmForm::buildControls()
{
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("原密码："), Edit1 = ui::createPasswordEdit(QStringLiteral("Edit1"), this, 180));
    fields->addRow(QStringLiteral("新密码："), Edit2 = ui::createPasswordEdit(QStringLiteral("Edit2"), this, 180));
    fields->addRow(QStringLiteral("确认密码："), Edit3 = ui::createPasswordEdit(QStringLiteral("Edit3"), this, 180));
    ui::stackFieldsAndButtons(this, fields, ui::createOkCancelRow(this, BitBtn1, BitBtn2, ui::RowAlign::Right));
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TchangemmForm::OpenForOperator(const QString& operatorName)
{
    // The edits are null until buildControls has run, so the controls must exist by now.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    OperatorName = operatorName;
}

void TchangemmForm::BitBtn1Click()
try {
    // An operator whose row is gone cannot prove the old password either. A refusal
    // writes nothing, not even the hash of a plain old password.
    if (MatchOperatorPassword(OperatorName, Edit1->text()) != OperatorPassword::Accepted) {
        ui::showError(QStringLiteral("原密码不正确，不能更改密码！"));
        // Only the old password is emptied; the two new entries stay, so the operator retypes one
        // field.
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const std::optional<QString> password = ConfirmedNewPassword(Edit2, Edit3);
    if (!password)
        return;
    StoreOperatorPassword(OperatorName, *password);
    accept();
} catch (const db::DbError& e) {
    // An error from the match or the store lands here with accept() skipped.
    ui::showError(e.message());
}
