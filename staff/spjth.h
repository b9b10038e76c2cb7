#pragma once

#include "platform/widgets/deferred_window.h"
#include "platform/widgets/window_instance.h"
#include "staff/stock.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {
class CurrencyEdit;
class DBGrid;
} // namespace ui

// "货品入库" / "货品出库": one movement of one goods item, written as a document
// that moves the item's stock. The menu command opens it for its direction.
class TspjthForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TspjthForm(QWidget* parent = nullptr);

    // 1 stock in, 2 stock out; 0 until an opening sets it.
    int InOutMode = 0;

    // The opening: every field emptied, the quantity 1, the prices 0, the pick
    // panel hidden, the caption of the direction.
    void OpenFor(stock::Direction direction);

    QLineEdit* Edit3 = nullptr;                // 货品编号, filled only by the pick
    QToolButton* SpeedButton1 = nullptr;       // 选择货品
    QLabel* Label9 = nullptr;                  // 货品名称
    QLabel* Label10 = nullptr;                 // 预设进价
    QLabel* Label11 = nullptr;                 // 预设出价
    QLabel* Label12 = nullptr;                 // 单位
    QLabel* Label13 = nullptr;                 // 库存数量 as read at the pick
    QLineEdit* Edit1 = nullptr;                // 数量
    ui::CurrencyEdit* CurrencyEdit1 = nullptr; // 单价, three places
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // 总金额, read-only
    QLineEdit* Edit2 = nullptr;                // 备注
    QPushButton* BitBtn1 = nullptr;            // 确定
    QPushButton* BitBtn2 = nullptr;            // 取消
    QWidget* Panel1 = nullptr;                 // the goods pick
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn3 = nullptr; // 确定 of the pick
    QPushButton* BitBtn4 = nullptr; // 取消 of the pick

public slots:
    void SpeedButton1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Edit1Exit();
    void CurrencyEdit1Change();

protected:
    void buildControls() override;

private:
    stock::Direction direction() const;
    // The quantity typed, 1 when empty; false after telling the operator it is no number.
    bool quantity(double* value);
    void showTotal(double quantity);
    QWidget* createPickPanel();

    double pickedStock_ = 0;
};

extern WindowInstance<TspjthForm> spjthForm;
