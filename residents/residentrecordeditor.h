#pragma once

#include "residents/recordlisteditor.h"
#include "residents/xzlr.h"

class QLayout;
class QLineEdit;

// An editor of a record that belongs to a resident: the read-only name field
// with the picker button beside it (the list window chooses the resident, the
// resident page fixes its own), and the signal the resident page follows.
class ResidentRecordEditor : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    // The picker's caller code of this editor.
    explicit ResidentRecordEditor(int pickerCode, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // 老人姓名, made by ResidentRow()

    // The chosen resident's name and contract number.
    void ResidentPicked(const db::Dataset& resident) override;

signals:
    // After every save, with the resident the record now belongs to.
    void Saved(const QString& contractNo);

public slots:
    void SpeedButton1Click();

protected:
    void RefreshCaller() override;
    // Edit1 and the picker button, made where the editor's layout places them
    // so that they keep their place in the tab order.
    QLayout* ResidentRow();

private:
    int pickerCode_;
};
