#pragma once

#include "admin/settings_editor.h"

class QCheckBox;

// "初始费用设置": one admission fee item.
class TcsfyszForm : public FeeItemEditor {
    Q_OBJECT
public:
    explicit TcsfyszForm(QWidget* parent = nullptr);

    QCheckBox* CheckBox1; // 出院退款

public slots:
    void BitBtn1Click() override;
};

extern TcsfyszForm* csfyszForm;
