#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "数据备份": copies the database file to wex.pvb in a folder the operator chooses.
class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1; // the target folder
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TbackupForm* backupForm;
