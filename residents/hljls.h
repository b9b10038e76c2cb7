#pragma once

#include "platform/widgets/window_instance.h"
#include "residents/residentrecordeditor.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateEdit;
}

// "护理记录": one day's state of health and the care and medication given to a
// resident. Opened from the list window (the picker chooses the resident) and
// from the resident page's tab (the page's resident, fixed).
class ThljlsForm : public ResidentRecordEditor {
    Q_OBJECT
public:
    explicit ThljlsForm(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit1 = nullptr; // 护理日期
    QLineEdit* Edit2 = nullptr;        // 健康情况
    QPlainTextEdit* Memo1 = nullptr;   // 护理及用药情况; Enter starts a new line

    // A new record of today; the resident as given (none yet from the list).
    void OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode);
    // The record the dataset stands on.
    void OpenForEdit(const db::Dataset& row, int callerCode);

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
};

extern WindowInstance<ThljlsForm> hljlsForm;
