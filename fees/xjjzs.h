#pragma once

#include "common/recordlisteditor.h"
#include "common/xzlr.h"
#include "fees/cashbook.h"
#include "platform/widgets/window_instance.h"

class QLabel;
class QLineEdit;

namespace ui {
class CurrencyEdit;
class DateEdit;
class PickList;
} // namespace ui

// "现金记账": a manual cash-book entry of an item of [现金记账项目], for a resident
// or for the home alone. Opened from the cash book and from the resident page's
// cash-book tab; an expense item is always stored negative.
class TxjjzsForm : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit TxjjzsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;                // 老人姓名, read-only
    ui::DateEdit* DateEdit1 = nullptr;         // 日期
    ui::PickList* ComboBox1 = nullptr;         // 项目内容
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 金额
    QLineEdit* Edit2 = nullptr;                // 说明
    QLabel* Label6 = nullptr;                  // the hint on expense items

    // A new entry for the resident given (none from the list), dated today; the
    // item list read afresh with nothing chosen. A failure to read it is shown
    // and gives false.
    bool OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode);
    // The entry the row stands on, its date fixed; "确定" only on a manual entry.
    bool OpenForEdit(const db::Dataset& row, int callerCode);

    void ResidentPicked(const db::Dataset& resident) override;

    // The entry as the controls hold it.
    fees::CashEntry Entry() const;

public slots:
    void SpeedButton1Click();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
    std::optional<ResidentTab> PageTab() const override;

private:
    bool fillItems();
};

extern WindowInstance<TxjjzsForm> xjjzsForm;
