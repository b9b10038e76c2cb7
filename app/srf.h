#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "设置输入法": the operator's input method, stored in the INI file and taken
// up at the next start.
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* Label2;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
};

extern WindowInstance<TsrfForm> srfForm;
