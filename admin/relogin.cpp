#include "admin/relogin.h"

#include "admin/login.h"
#include "mainwin/main.h"
#include "platform/db/error.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(180);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("操作人员："), this), 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("用户密码："), this), 1, 0);
    fields->addWidget(Edit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 24, 30, 18);
    layout->setSpacing(16);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ui::EnterMovesFocus::install(this);

    connect(ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TreloginForm::ComboBox1Select() { Edit1->setFocus(); }

void TreloginForm::BitBtn1Click()
try {
    const QString name = ComboBox1->currentText();
    switch (CheckOperatorPassword(name, Edit1->text())) {
    case OperatorPassword::NoSuchOperator:
        ui::showError(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorPassword::Wrong:
        ui::showWarning(QStringLiteral("您输入的密码不正确，不能换班登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorPassword::Accepted:
        break;
    }
    LoginForm->CurrentOperator = name;
    mainForm->ShowOperator(name);
    accept();
} catch (const db::DbError& e) {
    ui::showError(e.message());
}
