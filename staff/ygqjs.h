#pragma once

#include "platform/widgets/window_instance.h"
#include "staff/staffrecordeditor.h"

// "员工请假": records or corrects one staff leave.
class TygqjsForm : public StaffRecordEditor {
    Q_OBJECT
public:
    explicit TygqjsForm(QWidget* parent = nullptr);

    void OpenForAdd();
    void OpenForEdit(const db::Dataset& leave);

    ui::DateEdit* DateEdit2 = nullptr; // 销假日期, empty while the employee is away

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
};

extern WindowInstance<TygqjsForm> ygqjsForm;
