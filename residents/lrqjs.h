#pragma once

#include "common/recordlisteditor.h"
#include "common/xzlr.h"
#include "platform/widgets/window_instance.h"
#include "residents/leave.h"

class QLineEdit;

namespace ui {
class DateEdit;
}

// "老人请假": records that a resident goes away (a new leave) and when he comes
// back (the leave modified with its return date). Opened from the leave list and
// from the leave tab of the resident page.
class TlrqjsForm : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit TlrqjsForm(QWidget* parent = nullptr);

    // The resident's [楼宇] and [房间], which go into the record.
    QString Building;
    QString Room;

    QLineEdit* Edit1 = nullptr;        // 老人姓名, read-only
    QLineEdit* Edit2 = nullptr;        // 状态, read-only
    ui::DateEdit* DateEdit1 = nullptr; // 报假日期
    ui::DateEdit* DateEdit2 = nullptr; // 销假日期
    QLineEdit* Edit3 = nullptr;        // 说明

    // The list's "请假": an empty leave from today, its resident chosen with the picker.
    void OpenForAdd();
    // The resident page's "增加": a leave of the resident (his [老人信息] row) under
    // the name the page shows; the resident cannot be changed.
    void OpenForAdd(const db::Dataset& resident, const QString& shownName);
    // "修改" of the list (CallerCode 1) or of the tab (2): the leave the dataset stands
    // on, its return date open to entry; a settled leave can be read but not saved.
    void OpenForEdit(const db::Dataset& leave, int callerCode);

    void ResidentPicked(const db::Dataset& resident) override;

signals:
    // A leave of the resident was saved: his state may have followed it.
    void LeaveChanged(const QString& contractNo);

public slots:
    void SpeedButton1Click();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    void RefreshCaller() override;
    RecordListForm* ListWindow() const override;
    std::optional<ResidentTab> PageTab() const override;

private:
    LeaveRecord record() const;
    void openNew(const QString& contractNo, const QString& name, int callerCode);
};

extern WindowInstance<TlrqjsForm> lrqjsForm;
