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

    ui::PickList* ComboBox1;         // 状态
    QLineEdit* Edit1;                // 员工姓名
    QLineEdit* Edit2;                // 身份证号
    QRadioButton* RadioButton1;      // 男
    QRadioButton* RadioButton2;      // 女
    ui::DateEdit* DateEdit1;         // 出生日期
    ui::DateEdit* DateEdit2;         // 入职日期
    ui::PickList* ComboBox4;         // 部门
    ui::PickList* ComboBox5;         // 职务
    ui::PickList* ComboBox3;         // 所属楼宇
    QLineEdit* Edit3;                // 健康状况
    ui::PickList* ComboBox2;         // 婚姻状况
    QLineEdit* Edit10;               // 联系电话
    ui::PickList* ComboBox6;         // 学历
    QLineEdit* Edit5;                // 专业
    QLineEdit* Edit8;                // 所持证书
    QLineEdit* Edit6;                // 职称
    ui::CurrencyEdit* CurrencyEdit1; // 工资
    QLineEdit* Edit7;                // 外语水平
    QLineEdit* Edit12;               // 备注
    QLineEdit* Edit4;                // 毕业院校
    QLineEdit* Edit9;                // 户籍所在地
    QLineEdit* Edit11;               // 通讯地址

protected:
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;

private:
    void refillLists();
};

extern WindowInstance<TygxxForm> ygxxForm;
