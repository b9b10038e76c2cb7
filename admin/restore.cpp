#include "admin/restore.h"

#include "admin/maintenance.h"
#include "app/wexardm.h"
#include "mainwin/main.h"
#include "platform/widgets/interaction.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrestoreForm* restoreForm = nullptr;

namespace {

// The beds-per-room limit the log-in read belongs to the database that was replaced.
void RereadBedsPerRoom()
{
    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    if (!parameters.isEmpty())
        mainForm->MaxBedsPerRoom = parameters.value(QStringLiteral("最多床位")).toInt();
    parameters.close();
}

} // namespace

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("restoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = maintenance::createTitle(this, QStringLiteral("数据恢复"));
    Label2 = new QLabel(QStringLiteral("恢复文件"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(320);
    BitBtn2 = new QPushButton(QStringLiteral("选择文件"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("恢复"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto* file = new QGridLayout;
    file->addWidget(Label2, 0, 0, 1, 2);
    file->addWidget(Edit1, 1, 0);
    file->addWidget(BitBtn2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(file);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

void TrestoreForm::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showError(QStringLiteral("恢复文件名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    bool released = false;
    try {
        maintenance::restoreDatabase(maintenance::programLink(released), Edit1->text());
    } catch (const maintenance::Failure& f) {
        if (released)
            maintenance::runAfterDatabaseReplaced();
        ui::showError(f.message());
        return;
    }
    RereadBedsPerRoom();
    maintenance::runAfterDatabaseReplaced();
    ui::showWarning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}

void TrestoreForm::BitBtn2Click()
{
    const QString chosen = ui::interaction().openFileName(QStringLiteral("打开"), maintenance::defaultBackupFolder(),
                                                          QStringLiteral("*.pvb (*.pvb)"));
    if (!chosen.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(chosen));
}

void TrestoreForm::BitBtn3Click() { reject(); }
