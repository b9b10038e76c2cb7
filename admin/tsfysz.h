#pragma once

#include "admin/settings_editor.h"

// "特殊费用设置": one special service with its price.
class TtsfyszForm : public FeeItemEditor {
    Q_OBJECT
public:
    explicit TtsfyszForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click() override;
};

extern TtsfyszForm* tsfyszForm;
