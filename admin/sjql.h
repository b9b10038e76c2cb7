#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "数据清理": empties the record tables and frees every bed, keeping the facility,
// tariffs, dictionaries, operators, staff and goods.
class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1;
    QPlainTextEdit* Memo1;

public slots:
    void BitBtn1Click();
};

extern TsjqlForm* sjqlForm;
