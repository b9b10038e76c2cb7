#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;

// "楼宇设置": adds or modifies one building.
class TlyszForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit TlyszForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // 楼宇编号, the key
    QLineEdit* Edit2 = nullptr; // 楼宇名称
    QLineEdit* Edit3 = nullptr; // 说明

    // A new building: the fields empty, the code editable.
    void OpenForAdd();
    // The building the list stands on, its code fixed.
    void OpenForEdit(const db::Dataset& buildings);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TlyszForm> lyszForm;
