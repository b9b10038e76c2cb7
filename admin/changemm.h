#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Password change of the current operator.
class TchangemmForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Whose password changes.
    QString OperatorName;

    // Empties the three fields for a change of `operatorName`'s password.
    void OpenForOperator(const QString& operatorName);

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TchangemmForm> changemmForm;
