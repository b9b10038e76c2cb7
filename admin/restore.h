#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "数据恢复": puts a backup file in place of the database file and reconnects.
class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1; // the backup file
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TrestoreForm* restoreForm;
