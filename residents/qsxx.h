#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}
namespace ui {
class PickList;
}

// "亲属信息": adds or rewrites one relative in the working table [临时老人亲属]
// that the resident record dialog keeps open; the record's save stores them.
class TqsxxForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TqsxxForm(QWidget* parent = nullptr);

    // True: "确定" appends a relative; false: it rewrites the current one.
    bool AddMode = false;

    QLineEdit* Edit1 = nullptr;        // 姓名
    ui::PickList* ComboBox1 = nullptr; // 关系
    QLineEdit* Edit2 = nullptr;        // 联系电话
    QLineEdit* Edit3 = nullptr;        // 身份证号
    QLineEdit* Edit4 = nullptr;        // 工作单位
    QLineEdit* Edit5 = nullptr;        // 住址
    QLineEdit* Edit6 = nullptr;        // 备注
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Prepares a new relative, or the relative the row stands on, with the
    // relation list read afresh and the focus on the name. A failure to read the
    // list is shown and gives false.
    bool OpenForAdd();
    bool OpenForEdit(const db::Dataset& relative);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;

private:
    bool open(const db::Dataset* relative);
};

extern WindowInstance<TqsxxForm> qsxxForm;
