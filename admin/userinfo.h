#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The care home's own name and contact details; only the super user opens it.
class TuserinfoForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TuserinfoForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Copies the details row into the edits.
    void LoadDetails();

signals:
    // The home's name was saved; the session's name is already `name`.
    void FacilityNameChanged(const QString& name);

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TuserinfoForm> userinfoForm;
