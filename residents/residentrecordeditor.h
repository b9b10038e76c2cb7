#pragma once

#include "common/recordlisteditor.h"
#include "common/residenttab.h"
#include "common/xzlr.h"

class QLayout;
class QLineEdit;

// An editor of a record that belongs to a resident and shows on a tab of the
// resident page: the read-only name field with the picker button beside it (the
// list window chooses the resident, the resident page fixes its own).
class ResidentRecordEditor : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    // The window's name, caption and size, the picker's caller code of this editor
    // and the page's tab of its records.
    ResidentRecordEditor(const QString& name, const QString& caption, QSize size, int pickerCode, ResidentTab pageTab,
                         QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; // 老人姓名, made by ResidentRow()

    // The chosen resident's name and contract number.
    void ResidentPicked(const db::Dataset& resident) override;

public slots:
    void SpeedButton1Click();

protected:
    // HandOverRow, remembering whose record it was.
    void HandOverRecord(const db::Dataset& row, int callerCode, bool settledLock);
    // Also the tab of the resident a moved record has left.
    void RefreshCaller() override;
    std::optional<ResidentTab> PageTab() const override { return pageTab_; }
    // Edit1 and the picker button, made in the editor's buildControls() where its
    // layout places them so that they keep their place in the tab order.
    QLayout* ResidentRow();

private:
    int pickerCode_;
    ResidentTab pageTab_;
    QString handedOverContract_;
};
