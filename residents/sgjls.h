#pragma once

#include "platform/widgets/window_instance.h"
#include "residents/residentrecordeditor.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// The kinds of incident of the dictionary, in entry order.
QString IncidentKindsSql();
// A complete time of day as "hh:nn:ss" (two digits each, a real time).
bool IsTimeOfDay(const QString& text);

// "事故记录": an accident that befell a resident, when, of what kind, who is held
// responsible and why. Opened from the list window (the picker chooses the
// resident and proposes his nurse) and from the resident page's tab.
class TsgjlsForm : public ResidentRecordEditor {
    Q_OBJECT
public:
    explicit TsgjlsForm(QWidget* parent = nullptr);

    ui::PickList* ComboBox1 = nullptr; // 事故类型
    ui::DateEdit* DateEdit1 = nullptr; // 时间: the day
    QLineEdit* MaskEdit1 = nullptr;    // 时间: "hh:nn:ss"
    QLineEdit* Edit2 = nullptr;        // 责任人
    QPlainTextEdit* Memo1 = nullptr;   // 事故原因; Enter starts a new line

    // A new incident of now; the resident and the person responsible as given.
    void OpenForAdd(const QString& contractNo, const QString& residentName, const QString& responsible, int callerCode);
    // The incident the dataset stands on, its kind chosen again when still listed.
    void OpenForEdit(const db::Dataset& row, int callerCode);

    // Also proposes the resident's nurse as the person responsible.
    void ResidentPicked(const db::Dataset& resident) override;

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;

private:
    void refillKinds();
};

extern WindowInstance<TsgjlsForm> sgjlsForm;
