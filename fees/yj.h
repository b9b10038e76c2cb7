#pragma once

#include "fees/settlement.h"
#include "fees/yjsave.h"
#include "platform/system/money.h"
#include "platform/widgets/deferred_window.h"
#include "platform/widgets/window_instance.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace ui {
class CurrencyEdit;
class DBGrid;
} // namespace ui

// What a saved payment of modes 5 to 8 changed that the resident page shows. The
// pending-fee list ([临时缴费明细1], ADODS_tmpjfmx1) is already rebuilt and reopened.
struct ResidentPageUpdate {
    int feeMode = 0;
    QString contractNo;
    QString state;             // the resident's new state; empty when unchanged
    bool placeCleared = false; // no building, room and bed any more
    Money pendingTotal;        // the rebuilt pending-fee list's total
};

// The settlement dialog: every payment of a resident. The opener writes the
// lines into [临时缴费明细] and hands over by HandOver(); the operator sets each
// line to 交款, 挂账 or 免除, a discount and the way of payment, and saves.
class TyjForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TyjForm(QWidget* parent = nullptr);

    // Hand-over fields, cleared at creation and set by every opener.
    int FeeMode = 0;
    QString SettleDate;  // "yyyy-mm-dd"
    QString LastPayTime; // "yyyy-mm-dd"
    Money MonthlyFee;
    Money BankBalance;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QLabel* Label4 = nullptr;
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;
    QLabel* Label5 = nullptr;
    ui::CurrencyEdit* CurrencyEdit3 = nullptr;
    QLabel* Label6 = nullptr;
    ui::CurrencyEdit* CurrencyEdit4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QLabel* Label7 = nullptr;
    ui::CurrencyEdit* CurrencyEdit5 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // Everything an opener sets, in its order, then the dialog shown modally.
    // The lines must stand in [临时缴费明细]. Returns the modal result.
    int HandOver(const SettlementHandover& handover);

    // The states a line may take in this mode, in the pick list's order.
    QStringList LineStates() const;

signals:
    // A payment of modes 5 to 8 was saved: the resident page shows the change
    // (state label, room label, fee and tab buttons, "金额合计：", detail tabs).
    void PaymentSaved(const ResidentPageUpdate& update);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void CurrencyEdit1Change();
    void CurrencyEdit2Change();
    void CurrencyEdit3Change();
    void DS_tmpjfmxStateChange();

protected:
    void buildControls() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormClose();
    fees::Payment PaymentOfControls() const;
    void UpdateOpenerAfterPayment(const fees::SavedPayment& saved);
    // The resident page's lists, labels and buttons after a payment of modes 5 to 8.
    void UpdateResidentPageAfterPayment(const fees::SavedPayment& saved);
    void ShowReceipt(const fees::Payment& payment);

    bool bookingDone_ = false; // the payment is written; nothing may book it again
};

extern WindowInstance<TyjForm> yjForm;

// The fee buttons of the resident page for the selected resident: "备用金缴费" 5,
// "入住缴费" 6, "费用结算" 7, "退住结款" 8. The button's permission check, a
// warning without a resident, silence for an unknown contract; then the mode's
// lines into [临时缴费明细] and the settlement dialog shown (ShowSettlement).
void OpenFeeDialog(int feeMode, const QString& contractNo, const QString& residentName);

// The lines of the mode for the contract written into [临时缴费明细] and the
// settlement dialog shown on them, for the fee lists (modes 1..4) and the page's
// fee buttons alike; a database error is shown instead, an unknown contract does nothing.
void ShowSettlement(int feeMode, const QString& contractNo, const QString& residentName);
