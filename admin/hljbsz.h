#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;
namespace ui {
class CurrencyEdit;
}

// "护理级别设置": one care level with its four monthly fees and their total.
class ThljbszForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit ThljbszForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;                // 护理级别, the key
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 管理费
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // 服务费用
    ui::CurrencyEdit* CurrencyEdit3 = nullptr; // 床位费
    ui::CurrencyEdit* CurrencyEdit4 = nullptr; // 伙食费
    QLineEdit* Edit2 = nullptr;                // 说明

    // A new care level: the fields empty, the fees 0, the level editable.
    void OpenForAdd();
    // The level the list stands on, its name fixed.
    void OpenForEdit(const db::Dataset& levels);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<ThljbszForm> hljbszForm;
