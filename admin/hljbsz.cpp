/*
 * Edits one care level with its four monthly fees and stores their sum beside them. One of the two
 * Open methods has to run before the operator saves, because it fills the fields and sets AddMode,
 * which decides between insert and update. The save slot checks the name, adds up the fees, writes
 * the row, then emits Saved and closes the dialog.
 */
#include "admin/hljbsz.h"

#include "platform/db/dataset.h"
#include "platform/widgets/currencyedit.h"

#include <QLineEdit>

WindowInstance<ThljbszForm> hljbszForm;

ThljbszForm::ThljbszForm(QWidget* parent) : SettingsEditor(QStringLiteral("hljbszForm"), QStringLiteral("护理级别设置"), parent)
{}

void ThljbszForm::buildControls()
{
    // The field pointers are null until this method has run, so the Open methods depend on it.
    SettingsEditor::buildControls();
    Edit1 = addField<QLineEdit>(QStringLiteral("护理级别："), QStringLiteral("Edit1"));
    CurrencyEdit1 = addField<ui::CurrencyEdit>(QStringLiteral("管理费："), QStringLiteral("CurrencyEdit1"));
    CurrencyEdit2 = addField<ui::CurrencyEdit>(QStringLiteral("服务费用："), QStringLiteral("CurrencyEdit2"));
    CurrencyEdit3 = addField<ui::CurrencyEdit>(QStringLiteral("床位费："), QStringLiteral("CurrencyEdit3"));
    CurrencyEdit4 = addField<ui::CurrencyEdit>(QStringLiteral("伙食费："), QStringLiteral("CurrencyEdit4"));
    Edit2 = addField<QLineEdit>(QStringLiteral("说明："), QStringLiteral("Edit2"));
}

void ThljbszForm::OpenForAdd()
{
    Edit1->clear();
    Edit2->clear();
    for (ui::CurrencyEdit* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4})
        e->setValue(0);
    Edit1->setEnabled(true);
    AddMode = true;
}

void ThljbszForm::OpenForEdit(const db::Dataset& levels)
{
    Edit1->setText(levels.text(QStringLiteral("护理级别")));
    // The name is the key that the update looks for. A changed name would match no row or another
    // level's row, so it is locked while editing.
    Edit1->setEnabled(false);
    Edit2->setText(levels.text(QStringLiteral("说明")));
    CurrencyEdit1->setValue(levels.value(QStringLiteral("管理费")).toDouble());
    CurrencyEdit2->setValue(levels.value(QStringLiteral("服务费用")).toDouble());
    CurrencyEdit3->setValue(levels.value(QStringLiteral("床位费")).toDouble());
    CurrencyEdit4->setValue(levels.value(QStringLiteral("伙食费")).toDouble());
    AddMode = false;
}

void ThljbszForm::BitBtn1Click()
{
    if (!required(Edit1, QStringLiteral("护理级别名称不能为空！")))
        return;
    const QString level = Edit1->text().trimmed();
    // The monthly fee is summed in cents, so it is exactly the four parts.
    const Money total = CurrencyEdit1->money() + CurrencyEdit2->money() + CurrencyEdit3->money() + CurrencyEdit4->money();
    // Both statements use the same seven parameters, so one set serves either branch. Fees of
    // 300.10, 200.20, 150.30 and 400.40 give 1051.00 for hj.
    const db::Params params{{QStringLiteral("hljb"), level},
                            {QStringLiteral("glf"), CurrencyEdit1->value()},
                            {QStringLiteral("fwfy"), CurrencyEdit2->value()},
                            {QStringLiteral("cwf"), CurrencyEdit3->value()},
                            {QStringLiteral("hsf"), CurrencyEdit4->value()},
                            {QStringLiteral("hj"), total.toDouble()},
                            {QStringLiteral("sm"), Edit2->text().trimmed()}};
    RunShowingErrors([&] {
        if (AddMode) {
            // A taken name leaves the lambda here, before Saved and accept(), so the dialog stays
            // open with its entries.
            if (!unused(QStringLiteral("select * from [护理级别信息] where [护理级别]=:hljb"), QStringLiteral("hljb"), level,
                        QStringLiteral("护理级别名称不能重复！"), Edit1))
                return;
            connection().execute(QStringLiteral("insert into [护理级别信息] ([护理级别],[管理费],[服务费用],[床位费],[伙食费],"
                                                "[合计],[说明]) values(:hljb,:glf,:fwfy,:cwf,:hsf,:hj,:sm)"),
                                 params);
        } else {
            // The total is written with its parts in one statement, so the stored sum cannot lag
            // behind a changed fee.
            connection().execute(QStringLiteral("update [护理级别信息] set [管理费]=:glf,[服务费用]=:fwfy,[床位费]=:cwf,"
                                                "[伙食费]=:hsf,[合计]=:hj,[说明]=:sm where [护理级别]=:hljb"),
                                 params);
        }
        emit Saved(AddMode);
        accept();
    });
}
