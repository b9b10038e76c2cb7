/*
 * Backs the database up into the folder held in Edit1, which is typed or taken from the folder
 * picker. A maintenance::Failure is shown and leaves the window open for another path; success
 * closes it as accepted.
 */
#include "admin/backup.h"

#include "admin/maintenance.h"
#include "admin/selctdirectory.h"
#include "homedata/wexardm.h"
#include "platform/widgets/interaction.h"

#include <QLineEdit>
#include <QPushButton>

WindowInstance<TbackupForm> backupForm;

TbackupForm::TbackupForm(QWidget* parent)
    : PathWindow(parent,
                 {QStringLiteral("数据备份"), QStringLiteral("备份路径"), QStringLiteral("选择路径"), QStringLiteral("备份")})
{
    setObjectName(QStringLiteral("backupForm"));
}

void TbackupForm::buildControls()
{
    // The inherited buttons can be connected only after the base has built its controls.
    PathWindow::buildControls();
    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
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
    // A cancelled picker, or one accepted with no folder, leaves the path in Edit1 as it was.
    if (ui::showModal(selctdirectoryForm) == QDialog::Accepted && !selctdirectoryForm->ChosenFolder.isEmpty())
        Edit1->setText(selctdirectoryForm->ChosenFolder);
}
