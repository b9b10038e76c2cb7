#include "admin/changemm.h"

#include "admin/login.h"
#include "app/passwords.h"
#include "platform/db/error.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TchangemmForm* changemmForm = nullptr;

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));

    auto* fields = new QFormLayout;
    auto passwordEdit = [&](QLineEdit*& edit, const char* name, const char* caption) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(180);
        fields->addRow(QString::fromUtf8(caption), edit);
    };
    passwordEdit(Edit1, "Edit1", "原密码：");
    passwordEdit(Edit2, "Edit2", "新密码：");
    passwordEdit(Edit3, "Edit3", "确认密码：");
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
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

    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TchangemmForm::BitBtn1Click()
try {
    // An operator whose row is gone cannot prove the old password either.
    const std::optional<QString> stored = StoredPassword(OperatorName);
    if (!stored || !VerifyPassword(*stored, Edit1->text()).matches) {
        ui::showError(QStringLiteral("原密码不正确，不能更改密码！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    const QString password = Edit2->text().trimmed();
    if (password.isEmpty()) {
        ui::showError(QStringLiteral("操作密码不能为空！"));
        Edit2->setFocus();
        return;
    }
    if (password != Edit3->text().trimmed()) {
        ui::showWarning(QStringLiteral("两次密码不同，请重新输入！"));
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    StoreOperatorPassword(OperatorName, password);
    accept();
} catch (const db::DbError& e) {
    ui::showError(e.message());
}
