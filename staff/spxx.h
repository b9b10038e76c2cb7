#pragma once

#include "common/recordlisteditor.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;

namespace ui {
class CurrencyEdit;
}

// "商品信息": adds a goods item or modifies one. The code is typed only when
// adding; the stock is never edited here.
class TspxxForm : public RecordEditor {
    Q_OBJECT
public:
    explicit TspxxForm(QWidget* parent = nullptr);

    // "添加": every field empty, both prices 0, the code open for typing.
    void OpenForAdd();
    // "修改": the list's current item; its code cannot be changed.
    void OpenForEdit(const db::Dataset& item);

    // The code of the item being modified: the key of its update.
    QString ItemCode;

    QLineEdit* Edit1 = nullptr;                // 商品编号, the key
    QLineEdit* Edit2 = nullptr;                // 商品名称
    QLineEdit* Edit3 = nullptr;                // 规格型号
    QLineEdit* Edit4 = nullptr;                // 单位
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 预设进价
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // 预设出价
    QLineEdit* Edit5 = nullptr;                // 生产厂商
    QLineEdit* Edit6 = nullptr;                // 备注

protected:
    void buildControls() override;
    bool CheckInput() override;
    void Save() override;
    RecordListForm* ListWindow() const override;
};

extern WindowInstance<TspxxForm> spxxForm;
