#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: a fixed description of the system.
class TxtjsForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void buildControls() override;
};

extern WindowInstance<TxtjsForm> xtjsForm;
