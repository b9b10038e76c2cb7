/*
 * Extends StaffRecordEditor with a pick list and an amount field, whose pointers start out null,
 * and overrides its hooks for building, checking and saving; other windows reach the form through
 * the ygjcsForm instance.
 */
#pragma once

#include "platform/widgets/window_instance.h"
#include "staff/staffrecordeditor.h"

namespace ui {
class CurrencyEdit;
}

// "员工奖惩": records or corrects one reward or penalty.
class TygjcsForm : public StaffRecordEditor {
    Q_OBJECT
public:
    explicit TygjcsForm(QWidget* parent = nullptr);

    void OpenForAdd();
    void OpenForEdit(const db::Dataset& row);

    ui::PickList* ComboBox2 = nullptr;         // 奖惩类型
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 金额

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
};

extern WindowInstance<TygjcsForm> ygjcsForm;
