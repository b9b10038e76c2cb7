#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: a fixed description of the system.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
};

extern WindowInstance<TxtjsForm> xtjsForm;
