#pragma once

#include "common/recordlisteditor.h"
#include "common/xzlr.h"
#include "platform/widgets/window_instance.h"

#include <QDateTime>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateEdit;
}

// A visit's moment from the editor's date ("yyyy-mm-dd") and time ("hh:nn:ss");
// invalid unless both are complete and real.
QDateTime VisitMoment(const QString& date, const QString& time);

// "来访登记": a visit recorded on arrival, its departure when it is opened again.
// Opened from the visitor log only.
class TlfdjsForm : public RecordEditor, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit TlfdjsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // 受访老人, read-only
    QLineEdit* Edit2 = nullptr;        // 楼宇
    QLineEdit* Edit3 = nullptr;        // 房间号
    QComboBox* ComboBox1 = nullptr;    // 来访人: typed, or one of the resident's relatives
    QLineEdit* Edit4 = nullptr;        // 证件号
    QLineEdit* Edit5 = nullptr;        // 电话
    QLineEdit* Edit6 = nullptr;        // 来访人数
    ui::DateEdit* DateEdit1 = nullptr; // 来访时间
    QLineEdit* MaskEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr; // 离开时间
    QLineEdit* MaskEdit2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // 备注

    // "来访": arriving now, no departure yet. The visitor list keeps the
    // relatives of the resident picked last.
    void OpenForAdd();
    // "修改": the visit the list stands on, its departure now unless one is stored.
    void OpenForEdit(const db::Dataset& visit);

    void ResidentPicked(const db::Dataset& resident) override;

public slots:
    void SpeedButton1Click();

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
};

extern WindowInstance<TlfdjsForm> lfdjsForm;
