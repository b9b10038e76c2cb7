#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// "设置输入法": the operator's input method, stored in the INI file and taken
// up at the next start.
class TsrfForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* Label2 = nullptr;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TsrfForm> srfForm;
