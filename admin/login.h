#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The log-in window: the first window of the program; closing it ends the program.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // The operator every permission check and every record uses.
    QString CurrentOperator;

public slots:
    void ComboBox1Select(int index);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

extern TLoginForm* LoginForm;

// The housekeeping after a successful log-in: expiry of reservations and, with
// the daily reminder on, the birthday and arrears lists and their window. Set
// by whoever provides them; empty runs nothing.
inline std::function<void(bool dailyReminder, int refundDays)> LoginHousekeeping;

// Every operator name, in the order the table returns them, the super user included.
QStringList OperatorNames();

// The operator's stored password; nullopt when there is no such operator.
std::optional<QString> StoredPassword(const QString& operatorName);

enum class OperatorPassword { NoSuchOperator, Wrong, Accepted };
// Looks the operator up and compares the password exactly as typed. A plain
// stored password that matches is replaced by its hash.
OperatorPassword CheckOperatorPassword(const QString& operatorName, const QString& typed);
// Stores the password's hash as the operator's password.
void StoreOperatorPassword(const QString& operatorName, const QString& password);
