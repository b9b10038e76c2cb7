#pragma once

#include "mainwin/residenttabs.h"

#include <QWidget>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct ResidentPageUpdate;
struct ResidentSaved;

namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
}

// The resident page of the main window (TabSheet12): the search box and its
// floating list, the selected resident's particulars and the tabs with his fees
// due and records. Other windows reach it as mainForm->ResidentPage.
//
// The selected resident is the contract number in Label25 (empty: none), his
// state in Label28. The public routines throw db::DbError; the page's own
// handlers and the write-backs of other windows show the message instead.
class TResidentPage : public QWidget {
    Q_OBJECT
public:
    explicit TResidentPage(QWidget* parent = nullptr);

    // Enables the fee and tab buttons that the resident's state allows, disables the rest.
    void ApplyResidentState(const QString& state, bool initialFeesPaid);
    // Reopens the tab's query for the contract number; its grid keeps its layout.
    void RefreshResidentTab(ResidentTab tab, const QString& contractNo);
    // Rebuilds [临时缴费明细1] under the fee rules of the state and shows the total in Label50.
    void RefreshPendingFees(const QString& contractNo, const QString& state);
    // No resident: labels and remarks empty, every switched button enabled, the
    // fees-due list emptied and every record grid without rows.
    void ClearResidentPage();
    // Its part that other windows see: [临时缴费明细1] emptied and its dataset
    // reopened. The main window does it at start-up, before the page exists.
    static void ClearPendingFees();
    // Shows the current row of the search list and closes the list.
    void SelectResident();

    // Top row.
    QLineEdit* Edit1;     // 请输入合同号、姓名、电话：
    QPushButton* BitBtn1; // 浏览老人
    QPushButton* BitBtn2; // 添加老人
    QPushButton* BitBtn3; // 修改老人
    QPushButton* BitBtn4; // 清除信息

    // The particulars, Label25 (合同号) to Label47 (其它说明).
    QLabel* Label25;
    QLabel* Label26;
    QLabel* Label27;
    QLabel* Label28;
    QLabel* Label29;
    QLabel* Label30;
    QLabel* Label31;
    QLabel* Label32;
    QLabel* Label33;
    QLabel* Label34;
    QLabel* Label35;
    QLabel* Label36;
    QLabel* Label37;
    QLabel* Label38;
    QLabel* Label39;
    QLabel* Label40;
    QLabel* Label41;
    QLabel* Label42;
    QLabel* Label43;
    QLabel* Label44;
    QLabel* Label45;
    QLabel* Label46;
    QLabel* Label47;

    // The floating search list.
    QFrame* Panel3;
    ui::DBGrid* DBGrid1;
    QLineEdit* Edit2;
    QPushButton* BitBtn14; // 选中
    QPushButton* BitBtn20; // 取消

    QTabWidget* PageControl1;
    // 待收费用
    QToolButton* SpeedButton1; // 备用金缴费
    QToolButton* SpeedButton2; // 入住缴费
    QToolButton* SpeedButton3; // 费用结算
    QToolButton* SpeedButton4; // 打印明细
    QToolButton* SpeedButton5; // 办理退住
    QToolButton* SpeedButton6; // 退住结款
    QLabel* Label50;           // 金额合计：
    ui::DBGrid* DBGrid2;
    // 特殊服务
    QToolButton* SpeedButton34;
    QToolButton* SpeedButton35;
    QToolButton* SpeedButton36;
    QToolButton* SpeedButton37;
    ui::DBGrid* DBGrid3;
    // 请假管理
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton11;
    ui::DBGrid* DBGrid4;
    // 护理记录
    QToolButton* SpeedButton12;
    QToolButton* SpeedButton13;
    QToolButton* SpeedButton14;
    QToolButton* SpeedButton15;
    ui::DBGrid* DBGrid5;
    // 事故记录
    QToolButton* SpeedButton16;
    QToolButton* SpeedButton17;
    QToolButton* SpeedButton20;
    QToolButton* SpeedButton21;
    ui::DBGrid* DBGrid6;
    // 现金记账
    QToolButton* SpeedButton22;
    QToolButton* SpeedButton23;
    QToolButton* SpeedButton24;
    QToolButton* SpeedButton25;
    ui::DBGrid* DBGrid11;
    // 入住初始费, 缴费情况, 亲属信息
    ui::DBGrid* DBGrid7;
    ui::DBGrid* DBGrid8;
    ui::DBGrid* DBGrid9;
    // 老人银行
    QToolButton* SpeedButton7;  // 老人银行
    QToolButton* SpeedButton19; // 打印明细
    ui::DBGrid* DBGrid10;
    // 备注信息
    QToolButton* SpeedButton18; // 保存
    QPlainTextEdit* Memo1;

    // The grid of a record tab.
    ui::DBGrid* TabGrid(ResidentTab tab) const;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn14Click();
    void BitBtn20Click();
    void DBGrid1DblClick();
    void Edit1Change();
    void Edit2Change();
    void SpeedButton5Click();
    void SpeedButton18Click();
    // The fee actions of the 待收费用 tab.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    // The special-services, nursing and incidents tabs (residentpage_services.cpp).
    void SpeedButton34Click();
    void SpeedButton35Click();
    void SpeedButton36Click();
    void SpeedButton37Click();
    void DBGrid3DblClick();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void DBGrid5DblClick();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton20Click();
    void SpeedButton21Click();
    void DBGrid6DblClick();
    // The cash-book tab (residentpage_cashbank.cpp): add, modify (also a
    // double-click on DBGrid11), delete, print.
    void SpeedButton22Click();
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton25Click();
    // The bank tab: "老人银行" and "打印明细".
    void SpeedButton7Click();
    void SpeedButton19Click();
    // The 请假管理 tab (residentpage_leave.cpp).
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void DBGrid4DblClick();
    // A leave was saved or deleted: when the page shows that resident, his state
    // and the buttons it allows follow.
    void LeaveChanged(const QString& contractNo);

    // What other windows tell the page (connected in app/wiring.cpp); each shows
    // a database failure. A resident record saved from the main window is shown
    // afresh; a discharge, a payment or a changed record tab shows on the page
    // when it is that resident's; a replaced database clears the page.
    void ResidentRecordSaved(const ResidentSaved& saved);
    void ResidentDischarged(const QString& contractNo);
    void PaymentSaved(const ResidentPageUpdate& update);
    void ResidentTabChanged(ResidentTab tab, const QString& contractNo);
    void DatabaseReplaced();
    // A resident voided or deleted elsewhere: the page lets him go when it shows him.
    void ResidentRemoved(const QString& contractNo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* createTopRow();
    QWidget* createParticulars();
    QWidget* createPendingFeesTab();
    QWidget* createRecordTab(ResidentTab tab);
    QWidget* createRemarksTab();
    void createSearchPanel();
    void connectLeaveTab();
    void placeSearchPanel();
    QToolButton* tabButton(QWidget* parent, int number, const char* caption);
    void connectServiceTabs();
    void connectCashBankTabs();

    // Shows the resident of the row (the search list's or a fresh read) with his records.
    void showResident(const db::Dataset& row);
    void openList();
    void closeList();
    void residentSaved(const ResidentSaved& saved);
    void residentDischarged(const QString& contractNo);
    void paymentSaved(const ResidentPageUpdate& update);
    // Runs a step of a handler; a database failure is shown to the operator.
    void run(const std::function<void()>& step);

    std::array<QLabel*, 23> particulars_{};
    QWidget* topRow_ = nullptr;
};
