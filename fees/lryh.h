#pragma once

#include "common/xzlr.h"
#include "fees/residentbank.h"
#include "platform/widgets/deferred_window.h"
#include "platform/widgets/window_instance.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
enum class ResidentTab;

namespace ui {
class CurrencyEdit;
class DateEdit;
} // namespace ui

// "老人银行": one deposit or withdrawal of a resident's money at a time, with its
// voucher. Opened from the tool bar (the resident chosen here) or from the
// resident page's bank tab (the resident fixed); it saves once per opening or pick.
class TlryhForm : public ui::Deferred<QDialog>, public ResidentPickTarget {
    Q_OBJECT
public:
    explicit TlryhForm(QWidget* parent = nullptr);

    // 1: opened from the tool bar, 2: from the resident page's bank tab.
    int CallerCode = 0;
    // The resident's [老人余额] when he was chosen: the base of the balance shown
    // and the limit of a withdrawal.
    Money BalanceBefore;

    QRadioButton* RadioButton1 = nullptr; // 存款
    QRadioButton* RadioButton2 = nullptr; // 取款
    QRadioButton* RadioButton3 = nullptr; // 现金
    QRadioButton* RadioButton4 = nullptr; // 刷卡
    QRadioButton* RadioButton5 = nullptr; // 转账
    QLineEdit* Edit1 = nullptr;           // 老人姓名, read-only
    QToolButton* SpeedButton1 = nullptr;  // 选择老人
    QLineEdit* Edit2 = nullptr;           // 合同号, read-only
    QLineEdit* Edit3 = nullptr;           // 房间位置, read-only
    QLabel* Label4 = nullptr;             // 存款人： / 取款人：
    QComboBox* ComboBox1 = nullptr;       // the person, the relatives offered
    ui::DateEdit* DateEdit1 = nullptr;
    QComboBox* ComboBox2 = nullptr; // 与老人关系
    QLabel* Label7 = nullptr;       // 存款金额： / 取款金额：
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QLineEdit* Edit4 = nullptr;                // 操作员, read-only
    ui::CurrencyEdit* CurrencyEdit2 = nullptr; // 余额 after the movement, read-only
    QPushButton* BitBtn1 = nullptr;            // 确定
    QPushButton* BitBtn2 = nullptr;            // 查看明细
    QPushButton* BitBtn3 = nullptr;            // 取消

    // The tool bar's opening: no resident yet, the picker enabled. A failure to
    // read the relationship list is shown and gives false.
    bool OpenFromToolBar();
    // The bank tab's opening for the page's resident (its name and room position
    // as the page shows them), the picker disabled. False, with nothing shown,
    // when the resident has no row; a database failure is shown.
    bool OpenForResident(const QString& contractNo, const QString& shownName, const QString& location);

    void ResidentPicked(const db::Dataset& resident) override;

    // The movement as the controls hold it.
    fees::BankMovement Movement() const;

signals:
    // A movement of the resident was booked: the resident page shows it on his bank tab.
    void ResidentTabChanged(ResidentTab tab, const QString& contractNo);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void CurrencyEdit1Change();

protected:
    void buildControls() override;

private:
    void prepare(int callerCode);
    void fillRelatives(const QString& contractNo);
    void showBalance();
    void showDirection();
};

extern WindowInstance<TlryhForm> lryhForm;

// The bank tab's "老人银行": the permission check "老人银行", "请首先选择老人！"
// without a resident, then the dialog opened for him and shown modally.
void ShowResidentBankForResident(const QString& contractNo, const QString& shownName, const QString& location);
