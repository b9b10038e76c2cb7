#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

// "特殊费用设置": one special service with its price.
class TtsfyszForm : public FeeItemEditor {
    Q_OBJECT
public:
    explicit TtsfyszForm(QWidget* parent = nullptr);

    // A new service: the fields empty, the price 0.
    void OpenForAdd();
    // The service the list stands on, its code fixed.
    void OpenForEdit(const db::Dataset& prices);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TtsfyszForm> tsfyszForm;
