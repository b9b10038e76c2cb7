#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

namespace ui {
class DateEdit;
}

// "阶段性费用设置": one fee due for a dated period.
class TjdfyszForm : public FeeItemEditor {
    Q_OBJECT
public:
    explicit TjdfyszForm(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit1 = nullptr; // 起始日期
    ui::DateEdit* DateEdit2 = nullptr; // 截止日期

    // A new fee: the fields empty, the fee 0, the period today to today.
    void OpenForAdd();
    // The fee the list stands on, its code fixed, with its period.
    void OpenForEdit(const db::Dataset& fees);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TjdfyszForm> jdfyszForm;
