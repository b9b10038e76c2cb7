#pragma once

#include "common/recordlisteditor.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;
class QRadioButton;

namespace ui {
class CurrencyEdit;
class DateEdit;
class PickList;
} // namespace ui

// "员工信息": adds an employee or modifies one, all 22 columns of the record.
class TygxxForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget* parent = nullptr);

    // "增加": the defaults of a new employee (在职, 未婚, 健康, joined today, 男, salary 0).
    void OpenForAdd();
    // "修改": the list's current employee. A stored value missing from its list is kept.
    void OpenForEdit(const db::Dataset& employee);

    ui::PickList* ComboBox1 = nullptr;         // 状态
    QLineEdit* Edit1 = nullptr;                // 员工姓名
    QLineEdit* Edit2 = nullptr;                // 身份证号
    QRadioButton* RadioButton1 = nullptr;      // 男
    QRadioButton* RadioButton2 = nullptr;      // 女
    ui::DateEdit* DateEdit1 = nullptr;         // 出生日期
    ui::DateEdit* DateEdit2 = nullptr;         // 入职日期
    ui::PickList* ComboBox4 = nullptr;         // 部门
    ui::PickList* ComboBox5 = nullptr;         // 职务
    ui::PickList* ComboBox3 = nullptr;         // 所属楼宇
    QLineEdit* Edit3 = nullptr;                // 健康状况
    ui::PickList* ComboBox2 = nullptr;         // 婚姻状况
    QLineEdit* Edit10 = nullptr;               // 联系电话
    ui::PickList* ComboBox6 = nullptr;         // 学历
    QLineEdit* Edit5 = nullptr;                // 专业
    QLineEdit* Edit8 = nullptr;                // 所持证书
    QLineEdit* Edit6 = nullptr;                // 职称
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 工资
    QLineEdit* Edit7 = nullptr;                // 外语水平
    QLineEdit* Edit12 = nullptr;               // 备注
    QLineEdit* Edit4 = nullptr;                // 毕业院校
    QLineEdit* Edit9 = nullptr;                // 户籍所在地
    QLineEdit* Edit11 = nullptr;               // 通讯地址

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;

private:
    void refillLists();
};

extern WindowInstance<TygxxForm> ygxxForm;
