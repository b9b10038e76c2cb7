#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Shift change: hands the running program to another operator.
class TreloginForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Lists every operator, the first selected, and empties the password.
    void OpenForShiftChange();

signals:
    // The shift changed hands; the session's operator is already `name`.
    void OperatorChanged(const QString& name);

public slots:
    void ComboBox1Select();
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TreloginForm> reloginForm;
