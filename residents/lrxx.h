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

namespace residents {
struct ResidentSave;
}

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
class TlrxxForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TlrxxForm(QWidget* parent = nullptr);

    bool AddMode = false;
    int CallerCode = 0;
    bool InitialFeePaid = false;
    QString OldRoom;
    QString OldBed;
    qint64 RevokeReservationId = 0;

    QTabWidget* PageControl1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // 保存返回
    QPushButton* BitBtn2 = nullptr; // 选择床位
    QPushButton* BitBtn3 = nullptr; // 取消返回

    // Page 0, in tab order.
    QLineEdit* Edit1 = nullptr;  // 合同号
    QLineEdit* Edit24 = nullptr; // 状态
    ui::PickList* ComboBox1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    ui::PickList* ComboBox2 = nullptr;
    ui::PickList* ComboBox3 = nullptr;
    ui::PickList* ComboBox4 = nullptr;
    ui::PickList* ComboBox5 = nullptr;
    ui::PickList* ComboBox6 = nullptr;
    ui::PickList* ComboBox7 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QComboBox* ComboBox8 = nullptr; // 主要疾病: free text
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit18 = nullptr;
    ui::PickList* ComboBox9 = nullptr;
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;
    ui::PickList* ComboBox10 = nullptr;
    ui::PickList* ComboBox11 = nullptr;
    QLineEdit* Edit19 = nullptr;
    QLineEdit* Edit20 = nullptr;
    QLineEdit* Edit21 = nullptr;
    QLineEdit* Edit22 = nullptr;
    QLineEdit* Edit23 = nullptr;

    // Page 1: relatives.
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    // Page 2: initial fees.
    ui::DBGrid* DBGrid2 = nullptr;
    QLabel* Label40 = nullptr;
    // Pages 3 and 4: payments and nursing records, read-only.
    ui::DBGrid* DBGrid3 = nullptr;
    ui::DBGrid* DBGrid4 = nullptr;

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
    void buildControls() override;
    // However the dialog closes, its working datasets and histories close with it.
    void done(int result) override;

private:
    QWidget* createRecordPage();
    QWidget* createRelativesPage();
    QWidget* createInitialFeePage();
    QWidget* createHistoryPage(ui::DBGrid*& grid, const char* name);
    bool checkForm();
    bool checkBed(residents::ResidentSave& save);
    QVariantMap formFields() const;
    void openRelativeEditor(bool adding);
    void refreshCaller(bool added, const QString& contract, const QString& state);
};

extern WindowInstance<TlrxxForm> lrxxForm;
