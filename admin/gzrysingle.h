#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The new-operator dialog of the operators window.
class TgzrysingleForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Empties the name and both passwords for a new operator.
    void OpenForAdd();

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TgzrysingleForm> gzrysingleForm;

// Whether an operator of exactly that name exists (the super user included).
bool OperatorExists(const QString& name);
// Inserts the operator with the password's hash and one refused permission row
// per catalogue entry, all or nothing.
void AddOperator(const QString& name, const QString& password);
