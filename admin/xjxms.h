#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QLabel;
class QLineEdit;
namespace ui {
class PickList;
}

// An entry of [现金记账项目] is its kind ("收入" or "支出"), "-" and the item's name.
QString CashItemEntry(const QString& kind, const QString& name);
// The kind: the entry's first two characters.
QString CashItemKind(const QString& entry);
// The name: everything after the third character.
QString CashItemName(const QString& entry);

// "数据字典" for the cash-book items: a kind and a name.
class TxjxmsForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit TxjxmsForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // 现金记账项目
    ui::PickList* ComboBox1 = nullptr; // 类别: 收入, 支出
    QLineEdit* Edit1 = nullptr;        // 内容: the item's name

    // A new item: the first kind, no name.
    void OpenForAdd();
    // The item the cash-item dictionary's dataset stands on.
    void OpenForEdit(const db::Dataset& dictionary);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TxjxmsForm> xjxmsForm;
