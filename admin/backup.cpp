#include "admin/backup.h"

#include "admin/maintenance.h"
#include "admin/selctdirectory.h"
#include "app/wexardm.h"
#include "platform/widgets/interaction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TbackupForm* backupForm = nullptr;

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = maintenance::createTitle(this, QStringLiteral("数据备份"));
    Label2 = new QLabel(QStringLiteral("备份路径"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    BitBtn2 = new QPushButton(QStringLiteral("选择路径"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("备份"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto* folder = new QGridLayout;
    folder->addWidget(Label2, 0, 0, 1, 2);
    folder->addWidget(Edit1, 1, 0);
    folder->addWidget(BitBtn2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(folder);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

void TbackupForm::BitBtn1Click()
{
    try {
        maintenance::backupDatabase(wexarDMForm->mainADOC, Edit1->text());
    } catch (const maintenance::Failure& f) {
        ui::showError(f.message());
        Edit1->setFocus();
        return;
    }
    ui::showWarning(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

void TbackupForm::BitBtn2Click()
{
    selctdirectoryForm->SelectFolder(Edit1->text());
    ui::showModal(selctdirectoryForm);
}

void TbackupForm::BitBtn3Click() { reject(); }
