#pragma once

#include "common/recordlisteditor.h"
#include "common/xzlr.h"
#include "platform/widgets/window_instance.h"
#include "residents/discharge.h"

class QLineEdit;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// "老人退住": records that a resident leaves, on which date, how and why. Opened
// from the discharge list (a new discharge or a correction) and from the resident
// page's "办理退住" for the resident shown there.
class TbltzsForm : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit TbltzsForm(QWidget* parent = nullptr);

    // The resident's record as the opener or the picker hands it over.
    QString Sex;
    QString AdmissionDate; // "yyyy-mm-dd"
    QString Building;
    QString Room;
    QString Bed; // which bed of the room is freed

    QLineEdit* Edit1 = nullptr;        // 老人姓名, read-only
    ui::DateEdit* DateEdit1 = nullptr; // 退住日期
    ui::PickList* ComboBox1 = nullptr; // 退住类型
    QLineEdit* Edit2 = nullptr;        // 说明

    // The list's "办理": an empty dialog whose resident the picker chooses.
    void PrepareNew();
    // The list's "修改": the current record, its resident fixed.
    void PrepareCorrection(const db::Dataset& record);
    // The resident page's "办理退住": the resident's [老人信息] row, under the page's name.
    void PrepareForResident(const db::Dataset& resident, const QString& shownName);

    void ResidentPicked(const db::Dataset& resident) override;

signals:
    // A discharge was saved, from whichever window: when the resident page shows
    // that resident it shows "结算", its buttons for that state and the pending
    // fees as of the discharge date.
    void ResidentDischarged(const QString& contractNo);

public slots:
    void SpeedButton1Click();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    void RefreshCaller() override;
    RecordListForm* ListWindow() const override;

private:
    DischargeRecord record() const;
    void handOver(const db::Dataset& row);
};

extern WindowInstance<TbltzsForm> bltzsForm;

// The resident page's "办理退住" (`SpeedButton5`): the permission check, "请首先选择老人！"
// without a resident, then the dialog for the page's resident shown modally.
void ShowDischargeForResident(const QString& contractNo, const QString& shownName);
