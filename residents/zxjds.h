#pragma once

#include "common/recordlisteditor.h"
#include "platform/widgets/window_instance.h"
#include "residents/reservation.h"

class QLineEdit;
class QRadioButton;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// "咨询接待": one enquiry, added or corrected from the enquiry list. "预约床位"
// picks a bed in the room picker; the save then reserves it for the enquiry,
// taking it over from another enquiry when the operator agreed in the picker.
// An enquiry keeps the first reservation it was saved with.
class TzxjdsForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TzxjdsForm(QWidget* parent = nullptr);

    // The building of the room in Edit6 (the picker's, or the enquiry's [楼宇]).
    QString ReservedBuilding;
    // The enquiry's [预约房间] when it was opened; not empty: it reserves no further bed.
    QString OldReservedRoom;
    // The enquiry whose reserved bed the operator took over in the picker; 0 for none.
    qint64 RevokeReservationId = 0;

    // 咨询人信息
    QLineEdit* Edit1 = nullptr;        // 姓名
    ui::PickList* ComboBox1 = nullptr; // 与老人关系
    QLineEdit* Edit10 = nullptr;       // 状态, read-only
    ui::DateEdit* DateEdit1 = nullptr; // 咨询日期
    QLineEdit* Edit2 = nullptr;        // 联系方式
    // 老人信息
    QLineEdit* Edit3 = nullptr;           // 姓名
    QRadioButton* RadioButton1 = nullptr; // 男
    QRadioButton* RadioButton2 = nullptr; // 女
    QLineEdit* Edit4 = nullptr;           // 年龄
    ui::PickList* ComboBox2 = nullptr;    // 自理情况
    ui::PickList* ComboBox3 = nullptr;    // 成分
    // 咨询情况
    ui::PickList* ComboBox4 = nullptr; // 咨询方式
    ui::PickList* ComboBox5 = nullptr; // 咨询意向
    QLineEdit* Edit5 = nullptr;        // 次数, digits only
    ui::PickList* ComboBox6 = nullptr; // 媒介渠道
    QLineEdit* Edit6 = nullptr;        // 预定房间, filled by the picker only
    QLineEdit* Edit7 = nullptr;        // 床位, filled by the picker only
    ui::DateEdit* DateEdit2 = nullptr; // 计划入住
    QLineEdit* Edit8 = nullptr;        // 家庭住址
    QLineEdit* Edit9 = nullptr;        // 备注

    // "保存返回" is the base's BitBtn1. Here BitBtn2 is "预约床位", and the base's
    // cancel button is "放弃返回", BitBtn3.
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // "接待": a new enquiry. False when its lists could not be read (the error shown).
    bool OpenForAdd();
    // "修改": the enquiry the list stands on; an admitted one can only be read.
    bool OpenForEdit(const db::Dataset& enquiry);

public slots:
    void BitBtn2Click(); // 预约床位
    void Edit5Exit();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;

private:
    void fillLists();
    residents::EnquiryRecord record() const;
};

extern WindowInstance<TzxjdsForm> zxjdsForm;
