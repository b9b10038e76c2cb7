/*
 * Compacts the database file on a button click while a wait window is up. The outcome is judged
 * twice afterwards: the released flag decides whether listeners must reload, the failure text
 * which message appears and whether the window closes.
 */
#include "admin/sjys.h"

#include "admin/maintenance.h"
#include "common/ysgc.h"
#include "platform/widgets/interaction.h"

#include <QPushButton>

WindowInstance<TsjysForm> sjysForm;

TsjysForm::TsjysForm(QWidget* parent)
    : NoteWindow(parent, QStringLiteral("数据压缩"), QStringLiteral("开始压缩"),
                 QStringLiteral("随着输入数据的增多，数据库文件自然会相应加大。本系统具有数据压缩功能，以便于更快地搜索数据。"
                                "用户在使用本功能前必须关闭主窗口以外的其它所有窗口。"))
{
    setObjectName(QStringLiteral("sjysForm"));
}

void TsjysForm::buildControls()
{
    NoteWindow::buildControls();
    connect(BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

void TsjysForm::BitBtn1Click()
{
    // Declared outside the block because it is read after the wait has ended. A failure that
    // leaves it false brings a message but no signal.
    bool released = false;
    QString failure;
    {
        TysgcForm::Scope waiting(ysgcForm, QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        try {
            maintenance::compactDatabase(maintenance::programLink(released));
        } catch (const maintenance::Failure& f) {
            failure = f.message();
        }
    }
    // The shared datasets closed with the connection, whatever the outcome.
    if (released)
        emit DatabaseReplaced();
    // Comes after the signal, so directly connected slots have run before the user sees a message.
    // On failure the window stays open.
    if (!failure.isEmpty()) {
        ui::showWarning(failure);
        return;
    }
    ui::showWarning(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}
