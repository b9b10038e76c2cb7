#pragma once

#include "platform/widgets/window_instance.h"
#include "residents/residentrecordeditor.h"

class QLineEdit;

namespace ui {
class CurrencyEdit;
class DateEdit;
class PickList;
} // namespace ui

// The items of the special-service price list, in code order.
QString ServiceItemsSql();

// "特殊服务": records one special service rendered to a resident. Opened from the
// list window (the picker chooses the resident) and from the resident page's
// tab (the page's resident, fixed); a settled service opens for viewing only.
class TtsfwsForm : public ResidentRecordEditor {
    Q_OBJECT
public:
    explicit TtsfwsForm(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit1 = nullptr;         // 服务日期
    ui::PickList* ComboBox1 = nullptr;         // 服务内容
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 金额
    QLineEdit* Edit2 = nullptr;                // 说明

    // A new service of today; the resident as given (none yet from the list).
    void OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode);
    // The service the dataset stands on, its item chosen again when still priced.
    void OpenForEdit(const db::Dataset& row, int callerCode);

public slots:
    // The operator's choice of an item: its price and remark are proposed.
    void ComboBox1Change();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;

private:
    void refillItems();
};

extern WindowInstance<TtsfwsForm> tsfwsForm;
