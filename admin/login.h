#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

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

signals:
    // The operator is in and the session holds the operator and the home's name:
    // the splash goes and the main window fills and shows itself.
    void OperatorLoggedIn();
    // Then, the main window shown, the housekeeping runs on it.
    // Its receivers show their own failures.
    void LoggedIn(bool dailyReminder, int refundDays);

public slots:
    void ComboBox1Select(int index);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

extern WindowInstance<TLoginForm> LoginForm;
