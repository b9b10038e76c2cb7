#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QCheckBox;
class QLineEdit;
namespace ui {
class PickList;
}

// "房间设置": adds or modifies one room and lays out its beds.
class TfjszForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit TfjszForm(QWidget* parent = nullptr);

    ui::PickList* ComboBox1 = nullptr; // 楼宇: the building names, each carrying its code
    ui::PickList* ComboBox2 = nullptr; // 楼层: the chosen building's floor names
    ui::PickList* ComboBox3 = nullptr; // 类型
    ui::PickList* ComboBox4 = nullptr; // 朝向
    QLineEdit* Edit1 = nullptr;        // 房间号, the key
    QLineEdit* Edit2 = nullptr;        // 床位数, digits only
    QLineEdit* Edit3 = nullptr;        // 说明
    QCheckBox* CheckBox1 = nullptr;    // 保存后继续添加, kept between uses

    // Fills ComboBox2 with the floors of the building chosen in ComboBox1, the first selected.
    void FillFloorList();

    // A new room: buildings, floors, types and orientations listed, one bed, the
    // "continue" box shown, the room number editable. Throws db::DbError.
    void OpenForAdd();
    // The room the list stands on, its number fixed, the box hidden. Throws db::DbError.
    void OpenForEdit(const db::Dataset& rooms);

public slots:
    void BitBtn1Click() override;
    void ComboBox1Change();

protected:
    void buildControls() override;
};

extern WindowInstance<TfjszForm> fjszForm;
