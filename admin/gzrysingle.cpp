#include "admin/gzrysingle.h"

#include "admin/czsz.h"
#include "app/passwords.h"
#include "app/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TgzrysingleForm* gzrysingleForm = nullptr;

bool OperatorExists(const QString& name)
{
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
    change.setParam(QStringLiteral("czmm"), HashPassword(password));
    change.execute();

    db::Dataset& catalogue = wexarDMForm->ADODS_gzqx;
    catalogue.open();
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

TgzrysingleForm::TgzrysingleForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));

    auto* fields = new QFormLayout;
    auto edit = [&](QLineEdit*& field, const char* name, const char* caption, bool masked) {
        field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setMinimumWidth(180);
        if (masked)
            field->setEchoMode(QLineEdit::Password);
        fields->addRow(QString::fromUtf8(caption), field);
    };
    edit(Edit1, "Edit1", "操作人员：", false);
    edit(Edit2, "Edit2", "操作密码：", true);
    edit(Edit3, "Edit3", "确认密码：", true);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TgzrysingleForm::BitBtn1Click()
{
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::showError(QStringLiteral("操作人员不能为空！"));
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
        czszForm->SavePermissions();
        AddOperator(name, password);
        added = true;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    czszForm->OpenOperators();
    if (added)
        accept();
}
