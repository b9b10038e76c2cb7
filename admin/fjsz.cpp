/*
 * Adds or modifies one room: the open methods fill the lists and fields and set AddMode, and the
 * OK handler gathers a RoomRecord and passes it to SaveRoom. The floor list depends on the chosen
 * building, so it is refilled whenever that changes. The session's bed limit follows what SaveRoom
 * returns, and Saved is emitted after each successful save.
 */
#include "admin/fjsz.h"

#include "admin/facility.h"
#include "homedata/session.h"
#include "platform/db/dataset.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QCheckBox>
#include <QLineEdit>

WindowInstance<TfjszForm> fjszForm;

TfjszForm::TfjszForm(QWidget* parent) : SettingsEditor(QStringLiteral("fjszForm"), QStringLiteral("房间设置"), parent) {}

void TfjszForm::buildControls()
{
    SettingsEditor::buildControls();
    ComboBox1 = addField<ui::PickList>(QStringLiteral("楼宇："), QStringLiteral("ComboBox1"));
    ComboBox2 = addField<ui::PickList>(QStringLiteral("楼层："), QStringLiteral("ComboBox2"));
    ComboBox3 = addField<ui::PickList>(QStringLiteral("类型："), QStringLiteral("ComboBox3"));
    ComboBox4 = addField<ui::PickList>(QStringLiteral("朝向："), QStringLiteral("ComboBox4"));
    Edit1 = addField<QLineEdit>(QStringLiteral("房间号："), QStringLiteral("Edit1"));
    Edit2 = addField<QLineEdit>(QStringLiteral("床位数："), QStringLiteral("Edit2"));
    Edit3 = addField<QLineEdit>(QStringLiteral("说明："), QStringLiteral("Edit3"));
    CheckBox1 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    addRow(QString(), CheckBox1);

    AcceptCountOnly(Edit2);
    connect(ComboBox1, &ui::PickList::activated, this, &TfjszForm::ComboBox1Change);
}

void TfjszForm::FillFloorList()
{
    // The floors are looked up by the building's code carried in the item, not by its name, since
    // names can repeat. With no building chosen the list is emptied.
    ComboBox2->fill(QString(), ComboBox1->currentIndex() < 0 ? QStringList()
                                                             : ReadFloorNames(connection(), ComboBox1->currentData().toString()));
}

void TfjszForm::OpenForAdd()
{
    FillBuildings(ComboBox1);
    // Must follow FillBuildings, as it reads the building now selected.
    FillFloorList();
    FillFromDictionary(ComboBox3, QStringLiteral("房间类型"));
    FillFromDictionary(ComboBox4, QStringLiteral("房间朝向"));
    Edit1->clear();
    Edit2->setText(QStringLiteral("1"));
    Edit3->clear();
    CheckBox1->show();
    Edit1->setEnabled(true);
    AddMode = true;
}

void TfjszForm::OpenForEdit(const db::Dataset& rooms)
{
    const QString room = rooms.text(QStringLiteral("房间"));
    // The room list shows only the building's name, so the code is read from the room's own
    // record.
    FillBuildings(ComboBox1, RoomBuildingCode(connection(), room));
    FillFloorList();
    // The floor can be selected only once the list holds this building's floors.
    ComboBox2->selectText(rooms.text(QStringLiteral("楼层")));
    FillFromDictionary(ComboBox3, QStringLiteral("房间类型"));
    ComboBox3->selectText(rooms.text(QStringLiteral("类型")));
    FillFromDictionary(ComboBox4, QStringLiteral("房间朝向"));
    ComboBox4->selectText(rooms.text(QStringLiteral("朝向")));
    Edit1->setText(room);
    // The room number is the key the update looks for; changing it would make the update miss the
    // row.
    Edit1->setEnabled(false);
    Edit2->setText(QString::number(rooms.value(QStringLiteral("床位数")).toInt()));
    Edit3->setText(rooms.text(QStringLiteral("说明")));
    CheckBox1->hide();
    AddMode = false;
}

void TfjszForm::ComboBox1Change()
{
    // Reading the floors goes to the database and can fail inside a signal handler.
    RunShowingErrors([this] { FillFloorList(); });
}

void TfjszForm::BitBtn1Click()
{
    if (ComboBox1->currentIndex() < 0) {
        refuse(QStringLiteral("所属楼宇不能为空！"), ComboBox1);
        return;
    }
    if (ComboBox2->currentIndex() < 0) {
        refuse(QStringLiteral("所属楼层不能为空！"), ComboBox2);
        return;
    }
    if (!required(Edit1, QStringLiteral("房间号不能为空！")))
        return;

    RoomRecord room;
    room.buildingCode = ComboBox1->currentData().toString();
    room.floor = ComboBox2->currentText();
    room.room = Edit1->text().trimmed();
    room.type = ComboBox3->text();
    room.orientation = ComboBox4->text();
    room.remark = Edit3->text().trimmed();

    // The lookups and the save share one error handler. A return inside the lambda leaves only the
    // lambda, with the window still open.
    RunShowingErrors([&] {
        // Checked only when adding; a room being modified would find its own row and be refused.
        if (AddMode
            && !unused(QStringLiteral("select * from [房间信息] where [房间]=:fj"), QStringLiteral("fj"), room.room,
                       QStringLiteral("房间号不能重复！"), Edit1))
            return;
        // The default is written into the field so that the operator sees the count being saved.
        if (Edit2->text().trimmed().isEmpty())
            Edit2->setText(QStringLiteral("1"));
        room.beds = BedCountFromText(Edit2->text());
        if (const std::optional<Refusal> refusal = CheckBedCount(room.beds)) {
            refuse(*refusal, Edit2);
            return;
        }
        // If SaveRoom throws, the session keeps its old limit and neither the signal nor accept()
        // is reached.
        session::SetMaxBedsPerRoom(SaveRoom(connection(), room, AddMode, session::MaxBedsPerRoom()));
        emit Saved(AddMode);
        if (AddMode && CheckBox1->isChecked()) {
            ui::showWarning(QStringLiteral("房间号：") + room.room + QStringLiteral("已添加成功！"));
            // Only the room number is emptied; building, floor, type and the rest stay for the
            // next room. AddMode is tested too because the hidden check box may still be checked
            // while modifying.
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        accept();
    });
}
