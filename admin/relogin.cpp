/*
 * Hands the session to another operator once that operator's password is accepted.
 * OpenForShiftChange refills the name list and empties the password, so it belongs before each
 * showing of the dialog. The login button then checks the pair, switches the session, tells the
 * listeners and closes, in that order.
 */
#include "admin/relogin.h"

#include "admin/operators.h"
#include "homedata/session.h"
#include "platform/db/error.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

WindowInstance<TreloginForm> reloginForm;

TreloginForm::TreloginForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
}

void TreloginForm::buildControls()
{
    QGridLayout* fields = CreateOperatorFields(this, ComboBox1, Edit1, QStringLiteral("操作人员："),
                                               QStringLiteral("用户密码："));
    BitBtn1 = ui::createButton(QStringLiteral("登录"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::createButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    ui::stackFieldsAndButtons(this, fields, ui::createButtonRow({BitBtn1, BitBtn2}, ui::RowAlign::Right));
    ui::EnterMovesFocus::install(this);

    connect(ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TreloginForm::OpenForShiftChange()
{
    ComboBox1->clear();
    ComboBox1->addItems(OperatorNames());
    // With three operators index 0 is selected; with none the index is -1, no selection.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Edit1->clear();
}

// The activated signal comes from a user's pick, not from code, so the refill in
// OpenForShiftChange does not pull the focus here.
void TreloginForm::ComboBox1Select() { Edit1->setFocus(); }

void TreloginForm::BitBtn1Click()
try {
    const QString name = ComboBox1->currentText();
    // A refusal returns with the dialog open and the session still on the previous operator.
    if (!AcceptOperatorPassword(name, ComboBox1, Edit1, QStringLiteral("您输入的密码不正确，不能换班登录！"), ui::Icon::Warning))
        return;
    session::SetCurrentOperator(name);
    emit OperatorChanged(name);
    accept();
} catch (const db::DbError& e) {
    ui::showError(e.message());
}
