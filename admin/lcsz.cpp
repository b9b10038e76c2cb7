/*
 * Edits one floor and the building it belongs to. Opening fills the building list from the
 * database, then the text fields, and sets AddMode for the later save. Saving takes the building's
 * code from the chosen list entry and inserts or updates the floor, then emits Saved and closes
 * the dialog.
 */
#include "admin/lcsz.h"

#include "admin/facility.h"
#include "platform/db/dataset.h"
#include "platform/widgets/picklist.h"

#include <QLineEdit>

WindowInstance<TlcszForm> lcszForm;

TlcszForm::TlcszForm(QWidget* parent) : SettingsEditor(QStringLiteral("lcszForm"), QStringLiteral("楼层设置"), parent) {}

void TlcszForm::buildControls()
{
    SettingsEditor::buildControls();
    ComboBox1 = addField<ui::PickList>(QStringLiteral("楼宇名称："), QStringLiteral("ComboBox1"));
    Edit1 = addField<QLineEdit>(QStringLiteral("楼层编号："), QStringLiteral("Edit1"));
    Edit2 = addField<QLineEdit>(QStringLiteral("楼层名称："), QStringLiteral("Edit2"));
    Edit3 = addField<QLineEdit>(QStringLiteral("主管护工："), QStringLiteral("Edit3"));
    Edit4 = addField<QLineEdit>(QStringLiteral("说明："), QStringLiteral("Edit4"));
}

void TlcszForm::OpenForAdd()
{
    // This can throw, so it comes first: after a failure the fields and AddMode are still as they
    // were.
    FillBuildings(ComboBox1);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    Edit1->setEnabled(true);
    AddMode = true;
}

void TlcszForm::OpenForEdit(const db::Dataset& floors)
{
    const QString code = floors.text(QStringLiteral("楼层编号"));
    // The building is looked up by the floor's code and passed on as the entry to select, so an
    // unchanged save keeps the floor where it is.
    FillBuildings(ComboBox1, FloorBuildingCode(connection(), code));
    Edit1->setText(code);
    Edit1->setEnabled(false);
    Edit2->setText(floors.text(QStringLiteral("楼层名称")));
    Edit3->setText(floors.text(QStringLiteral("主管护工")));
    Edit4->setText(floors.text(QStringLiteral("说明")));
    AddMode = false;
}

void TlcszForm::BitBtn1Click()
{
    // The index is -1 when nothing is selected, as with an empty building list, and a floor cannot
    // be stored without a building.
    if (ComboBox1->currentIndex() < 0) {
        refuse(QStringLiteral("所属楼宇不能为空！"), ComboBox1);
        return;
    }
    // The || stops at the first missing field, so the operator is told of one at a time.
    if (!required(Edit1, QStringLiteral("楼层编号不能为空！")) || !required(Edit2, QStringLiteral("楼层名称不能为空！")))
        return;
    const QString code = Edit1->text().trimmed();
    const db::Params params{{QStringLiteral("lybh"), ComboBox1->currentData().toString()},
                            {QStringLiteral("lcbh"), code},
                            {QStringLiteral("lcmc"), Edit2->text().trimmed()},
                            {QStringLiteral("zghg"), Edit3->text().trimmed()},
                            {QStringLiteral("sm"), Edit4->text().trimmed()}};
    RunShowingErrors([&] {
        if (AddMode) {
            // The search covers the whole table and not just one building: if one building has a
            // floor "01", no other can use that code.
            if (!unused(QStringLiteral("select * from [楼层信息] where [楼层编号]=:lcbh"), QStringLiteral("lcbh"), code,
                        QStringLiteral("楼层编号不能重复！"), Edit1))
                return;
            connection().execute(QStringLiteral("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称],[主管护工],[说明])"
                                                " values(:lybh,:lcbh,:lcmc,:zghg,:sm)"),
                                 params);
        } else {
            // A floor may move to another building; its rooms are not touched.
            connection().execute(QStringLiteral("update [楼层信息] set [楼宇编号]=:lybh,[楼层名称]=:lcmc,[主管护工]=:zghg,"
                                                "[说明]=:sm where [楼层编号]=:lcbh"),
                                 params);
        }
        emit Saved(AddMode);
        accept();
    });
}
