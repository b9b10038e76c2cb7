#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "数据压缩": rewrites the database file without its free space and swaps it in.
class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1;
    QPlainTextEdit* Memo1;

public slots:
    void BitBtn1Click();
};

extern TsjysForm* sjysForm;
