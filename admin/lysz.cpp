/*
 * Edits one building record: an Open method fills the fields and sets AddMode, and the save slot
 * uses that flag to insert a new row or update the existing one.
 */
#include "admin/lysz.h"

#include "platform/db/dataset.h"

#include <QLineEdit>

WindowInstance<TlyszForm> lyszForm;

TlyszForm::TlyszForm(QWidget* parent) : SettingsEditor(QStringLiteral("lyszForm"), QStringLiteral("楼宇设置"), parent) {}

void TlyszForm::buildControls()
{
    SettingsEditor::buildControls();
    Edit1 = addField<QLineEdit>(QStringLiteral("楼宇编号："), QStringLiteral("Edit1"));
    Edit2 = addField<QLineEdit>(QStringLiteral("楼宇名称："), QStringLiteral("Edit2"));
    Edit3 = addField<QLineEdit>(QStringLiteral("说明："), QStringLiteral("Edit3"));
}

void TlyszForm::OpenForAdd()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        e->clear();
    Edit1->setEnabled(true);
    AddMode = true;
}

void TlyszForm::OpenForEdit(const db::Dataset& buildings)
{
    Edit1->setText(buildings.text(QStringLiteral("楼宇编号")));
    // The update finds its row by this code and never writes it, so the code must stay as it was
    // loaded.
    Edit1->setEnabled(false);
    Edit2->setText(buildings.text(QStringLiteral("楼宇名称")));
    Edit3->setText(buildings.text(QStringLiteral("说明")));
    AddMode = false;
}

void TlyszForm::BitBtn1Click()
{
    if (!required(Edit1, QStringLiteral("楼宇编号不能为空！")) || !required(Edit2, QStringLiteral("楼宇名称不能为空！")))
        return;
    // The trimmed code is used for both the duplicate check and the insert, so " A1 " is compared
    // and stored as "A1".
    const QString code = Edit1->text().trimmed();
    const db::Params params{{QStringLiteral("lybh"), code},
                            {QStringLiteral("lymc"), Edit2->text().trimmed()},
                            {QStringLiteral("sm"), Edit3->text().trimmed()}};
    RunShowingErrors([&] {
        if (AddMode) {
            // Only a new building needs this check; when editing, the code would find the
            // building's own row.
            if (!unused(QStringLiteral("select * from [楼宇信息] where [楼宇编号]=:lybh"), QStringLiteral("lybh"), code,
                        QStringLiteral("楼宇编号不能重复！"), Edit1))
                return;
            connection().execute(QStringLiteral("insert into [楼宇信息] ([楼宇编号],[楼宇名称],[说明]) values(:lybh,:lymc,:sm)"),
                                 params);
        } else {
            connection().execute(QStringLiteral("update [楼宇信息] set [楼宇名称]=:lymc,[说明]=:sm where [楼宇编号]=:lybh"),
                                 params);
        }
        // Reached only after the statement has run without an exception, so receivers of Saved can
        // reload and find the change.
        emit Saved(AddMode);
        accept();
    });
}
