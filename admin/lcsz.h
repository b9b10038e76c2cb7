#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;
namespace ui {
class PickList;
}

// "楼层设置": adds or modifies one floor of a building.
class TlcszForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit TlcszForm(QWidget* parent = nullptr);

    ui::PickList* ComboBox1 = nullptr; // 楼宇名称: the building names, each carrying its code
    QLineEdit* Edit1 = nullptr;        // 楼层编号, the key
    QLineEdit* Edit2 = nullptr;        // 楼层名称
    QLineEdit* Edit3 = nullptr;        // 主管护工
    QLineEdit* Edit4 = nullptr;        // 说明

    // A new floor: the buildings listed, the first chosen, the fields empty.
    // Throws db::DbError.
    void OpenForAdd();
    // The floor the list stands on under its building, its code fixed. Throws db::DbError.
    void OpenForEdit(const db::Dataset& floors);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TlcszForm> lcszForm;
