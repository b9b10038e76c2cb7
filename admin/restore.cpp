/*
 * Puts a chosen backup in place of the live database and brings the session in line with it. The
 * browse button just fills the path field; the restore button checks the path, runs the restore,
 * rereads the bed limit, signals and closes.
 */
#include "admin/restore.h"

#include "admin/maintenance.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/widgets/interaction.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

WindowInstance<TrestoreForm> restoreForm;

namespace {

// The beds-per-room limit the log-in read belongs to the database that was replaced.
void RereadBedsPerRoom()
{
    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    // An empty parameter table keeps the limit the session already has.
    if (!parameters.isEmpty())
        session::SetMaxBedsPerRoom(parameters.value(QStringLiteral("最多床位")).toInt());
    parameters.close();
}

} // namespace

TrestoreForm::TrestoreForm(QWidget* parent)
    : PathWindow(parent,
                 {QStringLiteral("数据恢复"), QStringLiteral("恢复文件"), QStringLiteral("选择文件"), QStringLiteral("恢复")})
{
    setObjectName(QStringLiteral("restoreForm"));
}

void TrestoreForm::buildControls()
{
    // The base comes first, because the two buttons connected below are its members.
    PathWindow::buildControls();
    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
}

void TrestoreForm::BitBtn1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showError(QStringLiteral("恢复文件名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    // Declared outside the try so the catch can still read it. True there means the shared
    // datasets were closed, so listeners have to reload although the restore failed.
    bool released = false;
    try {
        maintenance::restoreDatabase(maintenance::programLink(released), Edit1->text());
    } catch (const maintenance::Failure& f) {
        if (released)
            emit DatabaseReplaced();
        ui::showError(f.message());
        return;
    }
    // Done before the signal, so directly connected slots already find the new limit in the
    // session.
    RereadBedsPerRoom();
    emit DatabaseReplaced();
    ui::showWarning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}

void TrestoreForm::BitBtn2Click()
{
    // Cancelling gives an empty name, and the path in the field then stays.
    const QString chosen = ui::interaction().openFileName(QStringLiteral("打开"), maintenance::defaultBackupFolder(),
                                                          QStringLiteral("*.pvb (*.pvb)"));
    if (!chosen.isEmpty())
        Edit1->setText(QDir::toNativeSeparators(chosen));
}
