#pragma once

#include "residents/recordlisteditor.h"
#include "residents/xzlr.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateEdit;
}

// "护理记录": one day's state of health and the care and medication given to a
// resident. Opened from the list window (the picker chooses the resident) and
// from the resident page's tab (the page's resident, fixed).
class ThljlsForm : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit ThljlsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;        // 老人姓名, read-only
    ui::DateEdit* DateEdit1; // 护理日期
    QLineEdit* Edit2;        // 健康情况
    QPlainTextEdit* Memo1;   // 护理及用药情况; Enter starts a new line

    // A new record of today; the resident as given (none yet from the list).
    void OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode);
    // The record the dataset stands on.
    void OpenForEdit(const db::Dataset& row, int callerCode);

    void ResidentPicked(const db::Dataset& resident) override;

signals:
    // After every save, with the resident the record now belongs to.
    void Saved(const QString& contractNo);

public slots:
    void SpeedButton1Click();

protected:
    bool CheckInput() override;
    void Save() override;
    void RefreshCaller() override;
    RecordListForm* ListWindow() const override;
};

extern ThljlsForm* hljlsForm;
