#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Password change of the current operator.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Whose password changes.
    QString OperatorName;

    // Empties the three fields for a change of `operatorName`'s password.
    void OpenForOperator(const QString& operatorName);

public slots:
    void BitBtn1Click();
};

extern WindowInstance<TchangemmForm> changemmForm;
