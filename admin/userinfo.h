#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The care home's own name and contact details; only the super user opens it.
class TuserinfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Copies the details row into the edits.
    void LoadDetails();

signals:
    // The home's name was saved; the session's name is already `name`.
    void FacilityNameChanged(const QString& name);

public slots:
    void BitBtn1Click();
};

extern WindowInstance<TuserinfoForm> userinfoForm;
