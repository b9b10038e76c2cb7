#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class CurrencyEdit;
class DateEdit;
class DBGrid;
class PickList;
} // namespace ui

struct BedPick;

// Who opened the resident record dialog; also decides what its save refreshes.
enum ResidentCaller { kFromResidentList = 1, kFromEnquiryList = 2, kFromMainWindow = 3 };

// What a save of the resident record dialog tells the window that opened it.
struct ResidentSaved {
    int callerCode = 0;
    bool added = false;
    QString contract;
    QString state; // after the save ("试住" for a readmission)
};

// Checks, prepares and shows the resident record dialog modally. Adding: a new
// admission (caller 1 or 3), or the conversion of the enquiry list's current row
// (caller 2). Modifying: the resident list's current row (caller 1) or the main
// window's selected contract, `selectedContract` (caller 3).
void OpenResidentEditor(bool adding, int callerCode, const QString& selectedContract = {});

// "老人详细信息": a resident's file and the admission form in one window.
class TlrxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlrxxForm(QWidget* parent = nullptr);

    bool AddMode = false;
    int CallerCode = 0;
    bool InitialFeePaid = false;
    QString OldRoom;
    QString OldBed;
    qint64 RevokeReservationId = 0;

    QTabWidget* PageControl1;
    QPushButton* BitBtn1; // 保存返回
    QPushButton* BitBtn2; // 选择床位
    QPushButton* BitBtn3; // 取消返回

    // Page 0, in tab order.
    QLineEdit* Edit1;  // 合同号
    QLineEdit* Edit24; // 状态
    ui::PickList* ComboBox1;
    QLineEdit* Edit2;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Edit3;
    ui::DateEdit* DateEdit1;
    QLineEdit* Edit4;
    ui::DateEdit* DateEdit2;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    ui::PickList* ComboBox2;
    ui::PickList* ComboBox3;
    ui::PickList* ComboBox4;
    ui::PickList* ComboBox5;
    ui::PickList* ComboBox6;
    ui::PickList* ComboBox7;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QComboBox* ComboBox8; // 主要疾病: free text
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLineEdit* Edit16;
    QLineEdit* Edit17;
    QLineEdit* Edit18;
    ui::PickList* ComboBox9;
    ui::CurrencyEdit* CurrencyEdit1;
    ui::CurrencyEdit* CurrencyEdit2;
    ui::PickList* ComboBox10;
    ui::PickList* ComboBox11;
    QLineEdit* Edit19;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QLineEdit* Edit22;
    QLineEdit* Edit23;

    // Page 1: relatives.
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    ui::DBGrid* DBGrid1;
    // Page 2: initial fees.
    ui::DBGrid* DBGrid2;
    QLabel* Label40;
    // Pages 3 and 4: payments and nursing records, read-only.
    ui::DBGrid* DBGrid3;
    ui::DBGrid* DBGrid4;

    // The columns of the initial-fee grid that collected fees lock: 金额, 有效, 说明.
    static constexpr int kFeeColumnsLockedWhenPaid[] = {3, 4, 5};

    // Writes a bed picked in the room picker into the room fields.
    void TakeBedPick(const BedPick& pick);

signals:
    // After a successful save (ADODS_lrxx or ADODS_zxjd already reopened on their
    // row), for the window that opened the dialog to write back: the resident
    // list (1) lays its grid out again, the enquiry list (2) disables its
    // "咨询转入住" button, the main window (3) shows the saved resident afresh.
    void RecordSaved(const ResidentSaved& saved);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void DBGrid1DblClick();
    void ComboBox9Change();

protected:
    // However the dialog closes, its working datasets and histories close with it.
    void done(int result) override;

private:
    QWidget* createRecordPage();
    QWidget* createRelativesPage();
    QWidget* createInitialFeePage();
    QWidget* createHistoryPage(ui::DBGrid*& grid, const char* name);
    bool checkForm();
    bool checkBed(const QString& stateAfterSave);
    QVariantMap formFields() const;
    void openRelativeEditor(bool adding);
    void refreshCaller(bool added, const QString& contract, const QString& state);
};

extern WindowInstance<TlrxxForm> lrxxForm;
