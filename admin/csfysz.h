#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QCheckBox;

// "初始费用设置": one admission fee item.
class TcsfyszForm : public FeeItemEditor {
    Q_OBJECT
public:
    explicit TcsfyszForm(QWidget* parent = nullptr);

    QCheckBox* CheckBox1 = nullptr; // 出院退款

    // A new item: the fields empty, the amount 0, refunded on leaving.
    void OpenForAdd();
    // The item the list stands on, its code fixed.
    void OpenForEdit(const db::Dataset& items);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TcsfyszForm> csfyszForm;
