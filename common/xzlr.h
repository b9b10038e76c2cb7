#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
class PickList;
} // namespace ui

// An editor that chooses its resident through the picker.
class ResidentPickTarget {
public:
    virtual ~ResidentPickTarget() = default;
    // Writes the chosen resident (the picker's current row) into the editor.
    virtual void ResidentPicked(const db::Dataset& resident) = 0;
};

// "选择老人": the residents of the states an editor allows, narrowed by up to
// eight conditions; a double-click hands the row to the editor and closes.
class TxzlrForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TxzlrForm(QWidget* parent = nullptr);

    int CallerCode = 0; // which editor opened the picker
    ResidentPickTarget* Opener = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    ui::PickList* ComboBox1 = nullptr; // 状态: the opener's states, no "all" item
    ui::PickList* ComboBox2 = nullptr; // 性别
    QLineEdit* Edit3 = nullptr;        // 房间
    QLineEdit* Edit4 = nullptr;        // 合同号
    QLineEdit* Edit1 = nullptr;        // 姓名
    QLineEdit* Edit2 = nullptr;        // 亲属
    ui::PickList* ComboBox3 = nullptr; // 级别
    ui::PickList* ComboBox4 = nullptr; // 护理员
    QPushButton* BitBtn1 = nullptr;    // 清除条件
    QPushButton* BitBtn2 = nullptr;    // 条件查询
    ui::DBGrid* DBGrid1 = nullptr;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();

protected:
    void buildControls() override;
    void done(int result) override;
};

extern WindowInstance<TxzlrForm> xzlrForm;

// The states the picker offers to the editor of a caller code, in their order;
// none for a code that no editor has.
QStringList PickerStates(int callerCode);

// The editor's "选择老人": prepares the picker for the caller code (its states,
// the care levels and nurses, every condition reset, the residents in "入住"
// shown first) and shows it modally.
void PickResident(ResidentPickTarget* opener, int callerCode);
